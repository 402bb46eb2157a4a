#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace platform {

class CloneMap;
class Engine;
class GameObject;
class Transform;

namespace detail {
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

// Base of everything that lives on a GameObject. The engine calls the virtual steps below in the order
// documented in Engine.h, and only while the component is live: its object active in hierarchy in a
// loaded scene, the component enabled, nothing destroyed. A component on a detached (template) object
// gets no callbacks until the object is instantiated into a scene.
class Component {
 public:
  Component();
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  // The object this component is on; throws std::logic_error before the component is added to one.
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  bool HasGameObject() const { return owner_ != nullptr; }
  // The object's name.
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  // Disabling a live component runs OnDisable (and stops its routines); enabling it on an active
  // object runs OnEnable.
  void SetEnabled(bool enabled);
  // True while the engine steps this component (OnEnable has run and OnDisable has not).
  bool IsActiveAndEnabled() const { return live_; }
  // Requested for destruction at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Expires when the component is destroyed. For code that only holds an interface pointer: cross-cast
  // it with dynamic_cast<platform::Component*> and keep this token beside it.
  std::weak_ptr<const void> AliveToken() const { return alive_; }

  // Runs the routine now up to its first wait and then once per frame after Update. Refused (an empty
  // handle and a logged warning) unless the component is live. Routines stop when the component is
  // disabled, its object goes inactive, or it is destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllCoroutines();

  // The copy used by Instantiate. The default creates a fresh instance through the reflection
  // registry and copies every registered field, so like a content template it carries the wired state
  // and nothing else. Override it (typically `return std::make_unique<Mine>(*this);`) to copy more; an
  // unregistered type must override it. References still point into the original tree here.
  virtual std::unique_ptr<Component> Clone() const;
  // Called on every copy once the whole copied tree exists: points references to objects and components
  // inside the original tree at their copies. The default remaps the registered reference fields.
  virtual void RemapReferences(const CloneMap& map);

 protected:
  // Copies the enabled flag only: the copy is a new component that has seen no callbacks.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // After this object (or an ancestor) moved to another parent.
  virtual void OnTransformParentChanged() {}
  // After a child of this object was added, removed or moved in sibling order.
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class detail::Lifecycle;
  friend class detail::RoutineScheduler;

  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

  GameObject* owner_ = nullptr;
  std::shared_ptr<const void> alive_;
  std::size_t liveIndex_ = kNotListed;
  int routineCount_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool awaitingStart_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool isTransform_ = false;
};

}  // namespace platform
