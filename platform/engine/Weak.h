#pragma once

#include <memory>

namespace platform {

// A reference to a GameObject, Component or Scene that reads as null once the target is destroyed.
// T needs `std::weak_ptr<const void> AliveToken() const`. Main thread only.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) : target_(target) {
    if (target != nullptr) token_ = target->AliveToken();
  }
  template <typename U>
  Weak(const Weak<U>& other) : Weak(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    target_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace platform
