#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {

class Component;
class GameObject;

// During Instantiate: which object and component of the copy stands for which of the original.
// Map returns the copy of a reference into the original tree and leaves any other reference as it is
// (an object outside the tree stays shared, as with a template referring to a scene object).
class CloneMap {
 public:
  void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
  void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

  GameObject* Map(GameObject* reference) const {
    auto it = objects_.find(reference);
    return it == objects_.end() ? reference : it->second;
  }
  template <typename T>
  requires(std::is_base_of_v<Component, T>) T* Map(T* reference) const {
    if (reference == nullptr) return nullptr;
    auto it = components_.find(reference);
    return it == components_.end() ? reference : dynamic_cast<T*>(it->second);
  }
  template <typename T>
  Weak<T> Map(const Weak<T>& reference) const {
    return Weak<T>(Map(reference.Get()));
  }
  template <typename T>
  void MapAll(std::vector<T>& references) const {
    for (auto& reference : references) reference = Map(reference);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace platform
