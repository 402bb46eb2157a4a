#pragma once

#include <string>
#include <utility>

namespace platform {

// The outcome of an operation that can fail for reasons the caller should hear about
// (an unknown scene, a field of the wrong kind, an operation nobody registered).
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool IsOk() const { return !failed_; }
  explicit operator bool() const { return IsOk(); }
  // Empty when the operation succeeded.
  const std::string& Error() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace platform
