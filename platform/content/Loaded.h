#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/Status.h"

namespace platform {

// A value or the reason there is none: what loading from content gives back. Failures are data, never
// exceptions, so that a bad bundle is reported and the game goes on.
template <typename T>
class [[nodiscard]] Loaded {
 public:
  static Loaded Ok(T value) { return Loaded(std::move(value)); }
  static Loaded Error(std::string message) { return Loaded(std::move(message), 0); }
  static Loaded Error(const Status& status) { return Loaded(status.Error(), 0); }

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  // Empty when there is a value.
  const std::string& Error() const { return error_; }
  Status ToStatus() const { return IsOk() ? Status::Ok() : Status::Error(error_); }

  // Throws std::logic_error when there is none: check first.
  T& Value() {
    if (!value_) throw std::logic_error("no value: " + error_);
    return *value_;
  }
  const T& Value() const {
    if (!value_) throw std::logic_error("no value: " + error_);
    return *value_;
  }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

 private:
  explicit Loaded(T value) : value_(std::move(value)) {}
  Loaded(std::string error, int) : error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace platform
