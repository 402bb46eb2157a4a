/*
 * Creates and finds the root objects of a scene. New and adopted objects both go through the
 * engine's Place with a null parent, while lookups walk the scene's own list of roots.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), alive_(std::make_shared<char>()) {}

Scene::~Scene() = default;

GameObject* Scene::GetRoot(std::size_t index) const {
  return index < roots_.size() ? roots_[index].get() : nullptr;
}

GameObject* Scene::CreateGameObject(std::string name) {
  return engine_.Place(std::make_unique<GameObject>(std::move(name)), *this, nullptr);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> root) {
  return engine_.Place(std::move(root), *this, nullptr);
}

// For "UI/Shop/Buy" the root name is "UI", and "Shop/Buy" is looked up below it. Several roots may
// share a name, so a miss under one moves on to the next.
GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  if (rootName.empty()) return nullptr;
  for (const auto& root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    Transform* found = root->GetTransform().Find(path.substr(slash + 1));
    if (found != nullptr) return &found->GetGameObject();
  }
  return nullptr;
}

Scene* SceneLoadOperation::GetScene() const {
  return sceneToken_.expired() ? nullptr : scene_;
}

}  // namespace platform
