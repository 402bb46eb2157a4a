/*
 * Moves components between asleep, awake, live and destroyed, and runs their callbacks. The tree
 * walks gather a subtree into a list before they call out, then recheck flags at each step,
 * because a callback may change the tree or start a nested walk. Wake, GoLive and GoDormant set
 * their flags before the callback, so nested calls see the new state. GoLive appends to live_ and,
 * until Start has run, to awaitingStart_; RunStarts empties the second and the frame passes walk
 * the first by index. Stopped components leave nulls in live_, which Compact removes between
 * passes.
 */
#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/TypeName.h"

namespace platform::detail {
namespace {

// A callback that throws is reported and the engine carries on, as a player would want.
void Call(Component& component, void (Component::*callback)(), const char* name) {
  // Callers set the component's flags before coming here, so a callback that throws is not run
  // again by a later walk.
  try {
    (component.*callback)();
  } catch (const std::exception& e) {
    LogError("{} of {} on '{}' threw: {}", name, DemangledName(typeid(component)), component.Name(),
             e.what());
  } catch (...) {
    LogError("{} of {} on '{}' threw", name, DemangledName(typeid(component)), component.Name());
  }
}

}  // namespace

// The root goes in whatever its own flag says; activeOnly filters only what lies below it.
// Deactivated relies on this, since its root may already be switched off.
void Lifecycle::Collect(GameObject& root, bool activeOnly, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (const auto& child : root.children_) {
    if (!activeOnly || child->activeSelf_) Collect(*child, activeOnly, out);
  }
}

// Climbs to the topmost object and reads scene_ only there. An active leaf under an inactive
// grandparent therefore fails at the grandparent, before any scene is looked at.
bool Lifecycle::CanRun(const GameObject& object) {
  const GameObject* at = &object;
  while (true) {
    if (!at->activeSelf_ || at->destroyRequested_) return false;
    if (at->parent_ == nullptr) return at->scene_ != nullptr && at->scene_->loaded_;
    at = at->parent_;
  }
}

// Takes the list at the current depth and adds one only when a walk nests deeper than before. The
// first walk creates walks_[0], a walk started from one of its callbacks creates walks_[1], and
// later walks reuse both.
Lifecycle::WalkLoan::WalkLoan(Lifecycle& lifecycle)
    : lifecycle_(lifecycle),
      objects_(lifecycle.walkDepth_ == lifecycle.walks_.size() ? lifecycle.walks_.emplace_back()
                                                               : lifecycle.walks_[lifecycle.walkDepth_]) {
  ++lifecycle_.walkDepth_;
  objects_.clear();
}

void Lifecycle::Activated(GameObject& object) {
  Engine::BusyScope busy(engine_);
  const WalkLoan walk(*this);
  std::vector<GameObject*>& objects = walk.Objects();
  Collect(object, true, objects);
  for (GameObject* at : objects) {
    // Destruction is deferred while busy, so every collected object still exists; a callback may have
    // deactivated or moved it, though.
    if (!CanRun(*at)) continue;
    // The size and CanRun are read anew each time round, because a callback may add components or
    // switch the object off. Indexing also survives a reallocation of components_, which iterators
    // would not.
    for (std::size_t i = 0; i < at->components_.size() && CanRun(*at); ++i) {
      Component& component = *at->components_[i];
      if (component.destroyRequested_) continue;
      // Awake does not depend on enabled_, so a disabled component still wakes with its object.
      // Awake may disable the component or deactivate the object, hence the fresh checks before
      // GoLive.
      if (!component.awake_) Wake(component);
      if (component.enabled_ && !component.live_ && CanRun(*at)) GoLive(component);
    }
  }
}

void Lifecycle::Deactivated(GameObject& object) {
  Engine::BusyScope busy(engine_);
  const WalkLoan walk(*this);
  std::vector<GameObject*>& objects = walk.Objects();
  // Descendants whose own flag is off were not running before either, so leaving them out misses
  // nothing that is live.
  Collect(object, true, objects);
  for (GameObject* at : objects) {
    // An OnDisable that reactivated the subtree leaves the rest live.
    if (CanRun(*at)) continue;
    for (std::size_t i = 0; i < at->components_.size(); ++i) {
      Component& component = *at->components_[i];
      if (component.live_) GoDormant(component);
    }
  }
}

void Lifecycle::ComponentAdded(Component& component) {
  GameObject& object = *component.owner_;
  // On an object that cannot run, the component stays asleep until Activated reaches it.
  if (!CanRun(object)) return;
  Engine::BusyScope busy(engine_);
  Wake(component);
  // A nested walk started by Awake may already have brought the component live, so live_ is tested
  // again to avoid listing it twice.
  if (component.enabled_ && !component.live_ && CanRun(object)) GoLive(component);
}

void Lifecycle::EnabledChanged(Component& component) {
  GameObject& object = *component.owner_;
  Engine::BusyScope busy(engine_);
  // The caller has already changed enabled_. Switching off needs no CanRun test, as live_ alone
  // tells whether there is anything to undo.
  if (!component.enabled_) {
    if (component.live_) GoDormant(component);
    return;
  }
  if (!CanRun(object) || component.destroyRequested_) return;
  if (!component.awake_) Wake(component);
  if (component.enabled_ && !component.live_ && CanRun(object)) GoLive(component);
}

void Lifecycle::Destroying(GameObject& object) {
  Engine::BusyScope busy(engine_);
  // Nothing below a dying object can go live or move away (see Transform::SetParent), so one pass of
  // OnDisable and one of OnDestroy reach everything; objects made meanwhile never woke.
  std::vector<GameObject*> objects;
  Collect(object, false, objects);
  for (GameObject* at : objects) {
    for (std::size_t i = 0; i < at->components_.size(); ++i) {
      if (at->components_[i]->live_) GoDormant(*at->components_[i]);
    }
  }
  // The list is built again before each pass so that objects created by the callbacks of the pass
  // before are covered too.
  objects.clear();
  Collect(object, false, objects);
  for (GameObject* at : objects) {
    for (std::size_t i = 0; i < at->components_.size(); ++i) {
      Component& component = *at->components_[i];
      if (component.awake_ && !component.destroyed_) {
        // Set before the call, so a nested Destroying cannot run OnDestroy a second time.
        component.destroyed_ = true;
        Call(component, &Component::OnDestroy, "OnDestroy");
      }
    }
  }
  objects.clear();
  Collect(object, false, objects);
  // Tokens expire only after all the callbacks, so they still hold while OnDisable and OnDestroy
  // run.
  for (GameObject* at : objects) {
    for (const auto& component : at->components_) Forget(*component);
    at->alive_.reset();
  }
}

void Lifecycle::Destroying(Component& component) {
  Engine::BusyScope busy(engine_);
  if (component.live_) GoDormant(component);
  if (component.awake_ && !component.destroyed_) {
    component.destroyed_ = true;
    Call(component, &Component::OnDestroy, "OnDestroy");
  }
  Forget(component);
}

void Lifecycle::NotifyParentChanged(GameObject& object) {
  std::vector<GameObject*> objects;
  // Inactive objects are collected as well: what counts for this callback is that a component has
  // woken, not that it is live.
  Collect(object, false, objects);
  for (GameObject* at : objects) {
    for (std::size_t i = 0; i < at->components_.size(); ++i) {
      Component& component = *at->components_[i];
      if (component.awake_ && !component.destroyed_) {
        Call(component, &Component::OnTransformParentChanged, "OnTransformParentChanged");
      }
    }
  }
}

void Lifecycle::NotifyChildrenChanged(GameObject* parent) {
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < parent->components_.size(); ++i) {
    Component& component = *parent->components_[i];
    if (component.awake_ && !component.destroyed_) {
      Call(component, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
    }
  }
}

void Lifecycle::RunStarts() {
  // Index by index: a Start may make components that start in this same pass.
  for (std::size_t i = 0; i < awaitingStart_.size(); ++i) {
    // A null here is a component that Forget took out before its turn.
    Component* component = std::exchange(awaitingStart_[i], nullptr);
    if (component == nullptr) continue;
    component->awaitingStart_ = false;
    // One that stopped being live before its Start is queued again when it goes live.
    if (!component->live_ || component->started_) continue;
    // Set before Start, so a Start that throws still counts as done and the component gets its
    // updates.
    component->started_ = true;
    Call(*component, &Component::Start, "Start");
  }
  awaitingStart_.clear();
}

template <typename Step>
void Lifecycle::RunPass(Step step) {
  // Those that go live during the pass wait for the next one; those that stop leave a hole.
  const std::size_t count = live_.size();
  // live_ may grow during a step but does not shrink, so indices below count stay valid. Each slot
  // is read only when reached, so a component stopped earlier in the pass is skipped.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = live_[i];
    if (component != nullptr && component->started_) step(*component);
  }
}

void Lifecycle::RunFixedUpdates() {
  RunPass([](Component& c) { Call(c, &Component::FixedUpdate, "FixedUpdate"); });
}

void Lifecycle::RunUpdates() {
  RunPass([](Component& c) { Call(c, &Component::Update, "Update"); });
}

void Lifecycle::RunLateUpdates() {
  RunPass([](Component& c) { Call(c, &Component::LateUpdate, "LateUpdate"); });
}

void Lifecycle::RunApplicationQuit() {
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Unlike RunPass this does not ask for started_, so a live component still waiting for Start
    // is told too.
    if (Component* component = live_[i]) Call(*component, &Component::OnApplicationQuit, "OnApplicationQuit");
  }
}

void Lifecycle::Compact() {
  if (holes_ == 0) return;
  std::size_t kept = 0;
  for (Component* component : live_) {
    if (component == nullptr) continue;
    // GoDormant clears the slot that liveIndex_ names, so the index must follow the move. For {A,
    // null, B}, B moves to slot 1, its index becomes 1 and the list shrinks to two, with the order
    // kept.
    component->liveIndex_ = kept;
    live_[kept++] = component;
  }
  live_.resize(kept);
  holes_ = 0;
}

void Lifecycle::Wake(Component& component) {
  component.awake_ = true;
  Call(component, &Component::Awake, "Awake");
}

void Lifecycle::GoLive(Component& component) {
  component.live_ = true;
  // Transforms carry the live flag but are not listed, so they get no Start, frame updates,
  // OnEnable or OnDisable.
  if (component.isTransform_) return;
  component.liveIndex_ = live_.size();
  live_.push_back(&component);
  // A component switched off and on again before RunStarts is still queued from the first time, so
  // it is not queued twice.
  if (!component.started_ && !component.awaitingStart_) {
    component.awaitingStart_ = true;
    awaitingStart_.push_back(&component);
  }
  Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::GoDormant(Component& component) {
  component.live_ = false;
  if (component.isTransform_) return;
  if (component.liveIndex_ != Component::kNotListed) {
    // Nulling instead of erasing keeps the other components' liveIndex_ right and lets a running
    // pass go on by index.
    live_[component.liveIndex_] = nullptr;
    component.liveIndex_ = Component::kNotListed;
    ++holes_;
  }
  engine_.routines_->StopAll(component);
  Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::Forget(Component& component) {
  if (component.awaitingStart_) {
    // The slot is nulled, not removed, because RunStarts may be stepping through this list by
    // index.
    std::replace(awaitingStart_.begin(), awaitingStart_.end(), &component, static_cast<Component*>(nullptr));
    component.awaitingStart_ = false;
  }
  component.alive_.reset();
}

}  // namespace platform::detail
