#include "platform/scene3d/MeshRenderer.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"

namespace platform {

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
  std::shared_ptr<Material>& own = ownMaterials_[slot];
  if (!own) own = sharedMaterials_[slot]->Copy();
  return own;
}

bool MeshRenderer::HasOwnMaterial(std::size_t slot) const {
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

void MeshRenderer::Register(TypeRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh_)
      .Field("sharedMaterials", &MeshRenderer::sharedMaterials_);
}

}  // namespace platform
