#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Material;
class Mesh;
class TypeRegistry;

// Draws a mesh with one material per slot. Each slot holds a shared material (the asset, which other
// renderers may use too) and, once GetMaterial asks for it, this renderer's own copy of it: writes to
// the copy change this renderer alone, writes to the shared material change every renderer using it.
class MeshRenderer : public Component {
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  std::size_t MaterialCount() const { return sharedMaterials_.size(); }
  // The shared material of a slot (slot 0 by default); null when out of range or empty.
  std::shared_ptr<Material> SharedMaterial(std::size_t slot = 0) const;
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return sharedMaterials_; }
  // Replaces a slot's shared material and drops the own copy of that slot. False (logged) when the slot
  // is out of range.
  bool SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material);
  bool SetSharedMaterial(std::shared_ptr<Material> material) {
    return SetSharedMaterial(0, std::move(material));
  }
  // Replaces every slot; own copies are dropped.
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own copy of a slot's material, made from the shared one on first use; null for a
  // slot out of range or without a material.
  std::shared_ptr<Material> GetMaterial(std::size_t slot = 0);
  bool HasOwnMaterial(std::size_t slot = 0) const;
  // What the slot draws with: the own copy if there is one, else the shared material.
  std::shared_ptr<Material> RenderedMaterial(std::size_t slot = 0) const;

  // The colour of the slot's own copy (made if needed); the shared material is left alone.
  void SetColor(const Color& color, std::size_t slot = 0);
  // The colour the slot draws with; white without a material.
  Color GetColor(std::size_t slot = 0) const;

  // The pose of the mesh's node hierarchy: each node's rotation relative to its parent (its rest
  // rotation until an animator turns it) and, from those, each node's placement in this renderer's
  // space. A new mesh starts at rest; nothing here allocates once the pose fits the mesh.
  std::size_t NodeCount() const;
  // Identity for a node out of range.
  glm::quat NodeRotation(std::size_t node) const;
  void SetNodeRotation(std::size_t node, const glm::quat& rotation);
  // Every node back to its rest rotation.
  void ResetPose();
  // The placements, recomputed from the rotations when they changed; one per node.
  const std::vector<glm::mat4>& NodeMatrices();

  static void Register(TypeRegistry& registry);

 private:
  void SyncOwnSlots();
  // Fits the pose to the current mesh (reflection may have replaced it), at rest.
  void SyncPose();

  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
  std::vector<std::shared_ptr<Material>> ownMaterials_;  // parallel to sharedMaterials_; null: none yet
  const Mesh* posedMesh_ = nullptr;
  std::vector<glm::quat> nodeRotations_;
  std::vector<glm::mat4> nodeMatrices_;
  bool poseDirty_ = true;
};

}  // namespace platform
