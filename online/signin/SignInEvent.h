#pragma once

#include <functional>
#include <memory>
#include <utility>

// The end-of-flow event of a sign-in: at most one listener. A listener bound to an owner (a component's
// alive token) is skipped once the owner is gone, so a scene that has ended is never called back.
class SignInEvent {
 public:
  using Listener = std::function<void()>;

  void Replace(Listener listener) {
    listener_ = std::move(listener);
    owner_.reset();
    owned_ = false;
  }
  void Replace(Listener listener, std::weak_ptr<const void> owner) {
    listener_ = std::move(listener);
    owner_ = std::move(owner);
    owned_ = true;
  }
  void Clear() { Replace(nullptr); }

  void Raise() const {
    if (!listener_ || (owned_ && owner_.expired())) return;
    Listener call = listener_;  // the listener may replace itself
    call();
  }

 private:
  Listener listener_;
  std::weak_ptr<const void> owner_;
  bool owned_ = false;
};
