#pragma once

#include <utility>

// The one observer of a role. Every observer goes through this type, so how observers are held (and
// that a destroyed view is never called) is decided here alone.
template <typename I>
class ObserverRef {
 public:
  void Set(I* observer) { observer_ = observer; }
  void Clear() { observer_ = nullptr; }
  I* Get() const { return observer_; }

  // Calls operation on the observer when one is set.
  template <typename... Params, typename... Args>
  void Call(void (I::*operation)(Params...), Args&&... args) const {
    if (I* observer = Get()) (observer->*operation)(std::forward<Args>(args)...);
  }

 private:
  I* observer_ = nullptr;
};
