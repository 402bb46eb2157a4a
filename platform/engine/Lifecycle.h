#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

class Component;
class Engine;
class GameObject;

namespace detail {

// The rules of Engine.h's CALLBACK ORDER: which component is awake and live, the list of live
// components that the frame's passes walk, and the walks that activation, deactivation and destruction
// run. Internal to the engine: other code goes through GameObject, Component and Engine.
class Lifecycle {
 public:
  explicit Lifecycle(Engine& engine) : engine_(engine) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // Whether components on the object may be live: active in hierarchy, in a loaded scene, not being
  // destroyed.
  static bool CanRun(const GameObject& object);

  // The object just became able to run: Awake and OnEnable below it, parent first.
  void Activated(GameObject& object);
  // The object just stopped being able to run: OnDisable below it, parent first.
  void Deactivated(GameObject& object);
  void ComponentAdded(Component& component);
  void EnabledChanged(Component& component);
  // OnDisable and OnDestroy below the object, then its tokens expire; the caller frees it.
  void Destroying(GameObject& object);
  void Destroying(Component& component);
  // Tells the components of the object's subtree that a parent changed.
  void NotifyParentChanged(GameObject& object);
  // Tells the parent's components that its children changed (nothing for null).
  void NotifyChildrenChanged(GameObject* parent);

  // The frame's passes.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void RunApplicationQuit();
  // Drops the holes left by components that stopped being live. Only between passes.
  void Compact();

  std::size_t LiveCount() const { return live_.size() - holes_; }

 private:
  // The subtree in pre-order (parent first, children in sibling order); with activeOnly, descendants
  // whose own active flag is off are left out with everything below them.
  static void Collect(GameObject& root, bool activeOnly, std::vector<GameObject*>& out);
  void Wake(Component& component);
  void GoLive(Component& component);
  void GoDormant(Component& component);
  void Forget(Component& component);
  template <typename Step>
  void RunPass(Step step);
  // A cleared list for one (de)activation walk, given back when the loan ends. The lists are kept
  // between walks so that showing and hiding objects in steady frames allocates nothing; walks nest when
  // a callback (de)activates another object.
  class WalkLoan {
   public:
    explicit WalkLoan(Lifecycle& lifecycle);
    ~WalkLoan() { --lifecycle_.walkDepth_; }
    WalkLoan(const WalkLoan&) = delete;
    WalkLoan& operator=(const WalkLoan&) = delete;

    std::vector<GameObject*>& Objects() const { return objects_; }

   private:
    Lifecycle& lifecycle_;
    std::vector<GameObject*>& objects_;
  };

  Engine& engine_;
  std::vector<Component*> live_;  // in the order they went live; null where one stopped
  std::size_t holes_ = 0;
  std::vector<Component*> awaitingStart_;
  std::deque<std::vector<GameObject*>> walks_;  // a deque keeps the borrowed lists in place as it grows
  std::size_t walkDepth_ = 0;
};

}  // namespace detail
}  // namespace platform
