#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Weak.h"

namespace platform::ui {

// A call wired in content: an operation registered for a component type, called on the component of
// that type on the target object (or, with no component named, on every component of the target that
// registered it). With no argument given, an operation that takes one receives the event's own value
// (a toggle's new state, a dropdown's new index); a given argument is passed as it stands.
struct PersistentCall {
  Weak<GameObject> target;
  std::string component;
  std::string operation;
  MethodArg argument;
};

// What widgets share of their events: the wired calls, which are part of the widget's template (copied
// with it, references remapped into the copy), and the count of listeners added in code.
class UiEventBase {
 public:
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  void ClearPersistentCalls() { persistent_.clear(); }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

  void CopyPersistentCalls(const UiEventBase& from) { persistent_ = from.persistent_; }
  void RemapPersistentCalls(const CloneMap& map);

 protected:
  // Each wired call in order; a call that cannot be made is logged and skipped.
  void InvokePersistent(const MethodArg& value) const;

 private:
  std::vector<PersistentCall> persistent_;
};

// An event with no value or one (bool, int32, float or string). Invoke runs the wired calls, then the
// listeners added in code, in order of addition. Listeners added or removed while it runs take effect
// from the next Invoke, so a listener may reset the event it was called from.
template <typename... Args>
class UiEvent : public UiEventBase {
  static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the listeners added in code; the wired calls stay (they belong to the template).
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 0) {
      InvokePersistent(MethodArg());
    } else {
      InvokePersistent(AsArg(args...));
    }
    if (listeners_.empty()) return;
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

 private:
  template <typename A>
  static MethodArg AsArg(const A& value) {
    return MethodArg(std::in_place_type<A>, value);
  }

  std::vector<Listener> listeners_;
};

}  // namespace platform::ui
