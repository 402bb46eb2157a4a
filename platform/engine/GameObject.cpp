/*
 * Builds and queries the tree of game objects. Each object owns its children and components
 * through unique_ptr lists, while parent_ is a plain pointer back up; the scene, and through it
 * the engine, is found by climbing to the root. Adding a child or component first links it in,
 * then raises the hierarchy version, and only then informs the lifecycle. Detached trees have no
 * engine, so they skip that last step.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Scene.h"

namespace platform {

namespace {
// Templates may be built on loader threads.
std::atomic<std::uint64_t> gHierarchyVersion{0};
}  // namespace

std::uint64_t GameObject::HierarchyVersion() {
  // Relaxed order makes the count itself atomic but does not publish the tree changes behind it to
  // other threads.
  return gHierarchyVersion.load(std::memory_order_relaxed);
}

void GameObject::HierarchyChanged() {
  gHierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

// The Transform is put in directly because AddComponent refuses one, and it goes first so that it
// has index 0. transform_ stays valid as components_ grows, since only the unique_ptrs move.
// alive_ points to a dummy char whose release makes the tokens expire.
GameObject::GameObject(std::string name) : name_(std::move(name)), alive_(std::make_shared<char>()) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->owner_ = this;
  components_.push_back(std::move(transform));
}

// Children and components go without callbacks: the engine has run them already for scene objects,
// and a detached tree never had any.
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    if (!object->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  Engine* engine = EngineOf();
  // Compared before and after the flag changes, because the object's own flag need not decide the
  // outcome: under an inactive parent both results are false, so the flag is stored and no
  // callbacks run.
  const bool couldRun = detail::Lifecycle::CanRun(*this);
  activeSelf_ = active;
  const bool canRun = detail::Lifecycle::CanRun(*this);
  if (engine == nullptr || couldRun == canRun) return;
  if (canRun) {
    engine->lifecycle_->Activated(*this);
  } else {
    engine->lifecycle_->Deactivated(*this);
  }
}

Scene* GameObject::GetScene() const {
  return RootObject()->scene_;
}

bool GameObject::IsDestroyRequested() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    if (object->destroyRequested_) return true;
  }
  return false;
}

GameObject* GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = child.get();
  child->parent_ = this;
  children_.push_back(std::move(child));
  HierarchyChanged();
  if (Engine* engine = EngineOf()) {
    Engine::BusyScope busy(*engine);
    engine->lifecycle_->NotifyChildrenChanged(this);
  }
  return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (component == nullptr) {
    LogError("cannot add a null component to '{}'", name_);
    return nullptr;
  }
  if (component->isTransform_) {
    LogError("'{}' already has its Transform", name_);
    return nullptr;
  }
  // Kept because the unique_ptr is moved away below. Owner and list entry are set before the
  // lifecycle hears of the component, so its callbacks already find it attached.
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  HierarchyChanged();
  if (Engine* engine = EngineOf()) engine->lifecycle_->ComponentAdded(*raw);
  return raw;
}

Component* GameObject::AddComponent(std::string_view registeredTypeName) {
  std::unique_ptr<Component> component = Types().Create(registeredTypeName);
  if (component == nullptr) {
    LogError("cannot add component '{}' to '{}': no such registered type (or it cannot be created)",
             registeredTypeName, name_);
    return nullptr;
  }
  return AddComponent(std::move(component));
}

Component* GameObject::GetComponentAt(std::size_t index) const {
  return index < components_.size() ? components_[index].get() : nullptr;
}

GameObject* GameObject::RootObject() {
  GameObject* object = this;
  while (object->parent_ != nullptr) object = object->parent_;
  return object;
}

const GameObject* GameObject::RootObject() const {
  const GameObject* object = this;
  while (object->parent_ != nullptr) object = object->parent_;
  return object;
}

// A parent takes precedence, as scene_ is set on roots only. A detached root has no owning list
// here, so callers must handle null.
std::vector<std::unique_ptr<GameObject>>* GameObject::OwningList() {
  if (parent_ != nullptr) return &parent_->children_;
  return scene_ == nullptr ? nullptr : &scene_->roots_;
}

Engine* GameObject::EngineOf() const {
  const Scene* scene = GetScene();
  return scene == nullptr ? nullptr : &scene->GetEngine();
}

}  // namespace platform
