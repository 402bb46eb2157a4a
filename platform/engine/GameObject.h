#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace platform {

class Engine;
class Scene;

namespace detail {
class Lifecycle;
}

// A named node of the scene tree carrying a Transform and components. Objects in a scene are owned by
// the scene (roots) or by their parent and are reached by pointer; destroy them with Destroy. An object
// made with the public constructor is detached: a template owned by its std::unique_ptr, whose
// components get no callbacks until it is cloned or adopted into a scene (Engine::Instantiate).
class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // This object and all its ancestors are active.
  bool ActiveInHierarchy() const;
  // Activating runs Awake (first time) and OnEnable below, parent first; deactivating runs OnDisable.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  // The scene the object is in; null for a detached object.
  Scene* GetScene() const;
  bool IsDetached() const { return GetScene() == nullptr; }
  // This object or an ancestor is to be destroyed at the end of the frame.
  bool IsDestroyRequested() const;
  // Expires when the object is destroyed.
  std::weak_ptr<const void> AliveToken() const { return alive_; }

  // Rises whenever any object gains or loses a child or a component, so that what was gathered from a
  // subtree can be kept until it may have changed. Sibling order does not count.
  static std::uint64_t HierarchyVersion();

  // Creates a child, last in sibling order, with local placement at the origin.
  GameObject* CreateChild(std::string name);

  // On an object that can run (active in hierarchy in a loaded scene) the component's Awake and, if
  // enabled, OnEnable run before the call returns.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return raw;
  }
  // Null (and logged) for a null or Transform component.
  Component* AddComponent(std::unique_ptr<Component> component);
  // Creates the component through the reflection registry; null (and logged) for an unknown name.
  Component* AddComponent(std::string_view registeredTypeName);

  std::size_t ComponentCount() const { return components_.size(); }
  // Index 0 is the Transform. Null when out of range.
  Component* GetComponentAt(std::size_t index) const;

  // The first component of type T on this object, disabled ones included.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // Depth first from this object, in sibling order. Without includeInactive only objects active in
  // hierarchy are searched.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&found](const GameObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&found](const GameObject& object) {
      object.AppendComponents(found);
      return true;
    });
    return found;
  }
  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class detail::Lifecycle;

  template <typename T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  // Calls visit(object) depth first until it returns false.
  template <typename Visit>
  bool VisitHierarchy(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    return VisitBelow(includeInactive, visit);
  }
  template <typename Visit>
  bool VisitBelow(bool includeInactive, Visit& visit) const {
    if (!visit(*this)) return false;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (!child->VisitBelow(includeInactive, visit)) return false;
    }
    return true;
  }

  static void HierarchyChanged();
  GameObject* RootObject();
  const GameObject* RootObject() const;
  // The vector that owns this object: the parent's children or the scene's roots (null when detached
  // root).
  std::vector<std::unique_ptr<GameObject>>* OwningList();
  Engine* EngineOf() const;

  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only; children are in their root's scene
  std::shared_ptr<const void> alive_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
};

}  // namespace platform
