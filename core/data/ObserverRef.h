#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Component.h"

// The one observer of a role. Every observer goes through this type, so how observers are held is
// decided here alone: an observer that is a scene component is held weakly, so a destroyed view reads
// as unset and is never called.
template <typename I>
class ObserverRef {
 public:
  void Set(I* observer) {
    observer_ = observer;
    alive_.reset();
    if (const auto* component = dynamic_cast<const platform::Component*>(observer)) {
      alive_ = component->AliveToken();
      weak_ = true;
    } else {
      weak_ = false;
    }
  }
  void Clear() {
    observer_ = nullptr;
    alive_.reset();
    weak_ = false;
  }
  I* Get() const { return weak_ && alive_.expired() ? nullptr : observer_; }

  // Calls operation on the observer when one is set.
  template <typename... Params, typename... Args>
  void Call(void (I::*operation)(Params...), Args&&... args) const {
    if (I* observer = Get()) (observer->*operation)(std::forward<Args>(args)...);
  }

 private:
  I* observer_ = nullptr;
  std::weak_ptr<const void> alive_;
  bool weak_ = false;
};
