#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace platform::net {

// A FIFO of bytes: appended at the back, consumed from the front, compacted now and then so that its
// storage is reused instead of reallocated.
class ByteQueue {
 public:
  void Append(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    Compact();
    const std::size_t old = bytes_.size();
    bytes_.resize(old + bytes.size());
    std::memcpy(bytes_.data() + old, bytes.data(), bytes.size());
  }
  void Consume(std::size_t length) {
    head_ += length < Size() ? length : Size();
    if (head_ == bytes_.size()) Clear();
  }
  void Clear() {
    bytes_.clear();
    head_ = 0;
  }
  std::span<const std::uint8_t> Bytes() const { return {bytes_.data() + head_, Size()}; }
  // The last length bytes appended.
  std::span<const std::uint8_t> Tail(std::size_t length) const {
    return {bytes_.data() + bytes_.size() - length, length};
  }
  std::size_t Size() const { return bytes_.size() - head_; }
  bool Empty() const { return Size() == 0; }

 private:
  void Compact() {
    if (head_ == 0 || head_ < bytes_.size() / 2) return;
    std::memmove(bytes_.data(), bytes_.data() + head_, Size());
    bytes_.resize(Size());
    head_ = 0;
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t head_ = 0;
};

}  // namespace platform::net
