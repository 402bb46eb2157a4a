/*
 * Resolves which material each slot draws with and turns node rotations into placement matrices.
 * Both halves work lazily: GetMaterial copies a shared material when first asked, and NodeMatrices
 * recomputes only after a rotation or the mesh changed. Reflection can replace the mesh or the
 * shared list directly, so SyncOwnSlots and SyncPose bring the dependent arrays back in line
 * before they are written.
 */
#include "platform/scene3d/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"

namespace platform {

// Leaves the pose alone; the next SyncPose sees that posedMesh_ differs and rebuilds it.
void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(std::size_t slot) const {
  return slot < sharedMaterials_.size() ? sharedMaterials_[slot] : nullptr;
}

bool MeshRenderer::SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material) {
  if (slot >= sharedMaterials_.size()) {
    LogWarning("mesh renderer '{}': no material slot {} (it has {})", HasGameObject() ? Name() : "", slot,
               sharedMaterials_.size());
    return false;
  }
  SyncOwnSlots();
  sharedMaterials_[slot] = std::move(material);
  // A copy of the former material would otherwise keep hiding the new one in RenderedMaterial.
  ownMaterials_[slot].reset();
  return true;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  sharedMaterials_ = std::move(materials);
  ownMaterials_.assign(sharedMaterials_.size(), nullptr);
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(std::size_t slot) {
  if (slot >= sharedMaterials_.size() || !sharedMaterials_[slot]) return nullptr;
  SyncOwnSlots();
  // Held by reference, so that a new copy lands in the slot and later calls return the same one.
  std::shared_ptr<Material>& own = ownMaterials_[slot];
  if (!own) own = sharedMaterials_[slot]->Copy();
  return own;
}

bool MeshRenderer::HasOwnMaterial(std::size_t slot) const {
  // Being const, this cannot resize the own list, so it checks both sizes; a slot beyond the own
  // list has no copy yet.
  return slot < sharedMaterials_.size() && slot < ownMaterials_.size() && ownMaterials_[slot] != nullptr;
}

std::shared_ptr<Material> MeshRenderer::RenderedMaterial(std::size_t slot) const {
  if (HasOwnMaterial(slot)) return ownMaterials_[slot];
  return SharedMaterial(slot);
}

void MeshRenderer::SetColor(const Color& color, std::size_t slot) {
  if (std::shared_ptr<Material> own = GetMaterial(slot)) own->SetColor(color);
}

Color MeshRenderer::GetColor(std::size_t slot) const {
  const std::shared_ptr<Material> material = RenderedMaterial(slot);
  return material ? material->GetColor() : kColorWhite;
}

void MeshRenderer::SyncOwnSlots() {
  // Content sets the shared list through reflection, which knows nothing of the own copies.
  if (ownMaterials_.size() != sharedMaterials_.size()) ownMaterials_.resize(sharedMaterials_.size());
}

std::size_t MeshRenderer::NodeCount() const {
  return mesh_ ? mesh_->Nodes().size() : 0;
}

glm::quat MeshRenderer::NodeRotation(std::size_t node) const {
  // Stored rotations count only if they were made for the current mesh. Otherwise the mesh's rest
  // rotation is returned, which is what SyncPose would fill in.
  if (posedMesh_ == mesh_.get() && node < nodeRotations_.size()) return nodeRotations_[node];
  if (mesh_ && node < mesh_->Nodes().size()) return mesh_->Nodes()[node].rotation;
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void MeshRenderer::SetNodeRotation(std::size_t node, const glm::quat& rotation) {
  SyncPose();
  if (node >= nodeRotations_.size()) return;
  nodeRotations_[node] = rotation;
  poseDirty_ = true;
}

void MeshRenderer::ResetPose() {
  // Forgetting the posed mesh defeats the early return in SyncPose, which then reloads the rest
  // rotations.
  posedMesh_ = nullptr;
  SyncPose();
}

const std::vector<glm::mat4>& MeshRenderer::NodeMatrices() {
  SyncPose();
  if (!poseDirty_ || !mesh_) return nodeMatrices_;
  const std::vector<MeshNode>& nodes = mesh_->Nodes();
  // Mesh guarantees that a parent precedes its children, so the parent's matrix is already up to
  // date here. With node 1 under node 0, matrix 1 is matrix 0 times node 1's own scale, then
  // rotation, then translation.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const MeshNode& node = nodes[i];
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.translation) *
                            glm::mat4_cast(nodeRotations_[i]) * glm::scale(glm::mat4(1.0f), node.scale);
    nodeMatrices_[i] =
        node.parent >= 0 ? nodeMatrices_[static_cast<std::size_t>(node.parent)] * local : local;
  }
  poseDirty_ = false;
  return nodeMatrices_;
}

void MeshRenderer::SyncPose() {
  // The count test also catches a mesh that was given a model with a different number of nodes
  // while staying the same object.
  if (posedMesh_ == mesh_.get() && mesh_ && nodeRotations_.size() == mesh_->Nodes().size()) return;
  posedMesh_ = mesh_.get();
  nodeRotations_.clear();
  nodeMatrices_.clear();
  if (mesh_) {
    for (const MeshNode& node : mesh_->Nodes()) nodeRotations_.push_back(node.rotation);
    nodeMatrices_.resize(nodeRotations_.size(), glm::mat4(1.0f));
  }
  poseDirty_ = true;
}

void MeshRenderer::Register(TypeRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh_)
      .Field("sharedMaterials", &MeshRenderer::sharedMaterials_);
}

}  // namespace platform
