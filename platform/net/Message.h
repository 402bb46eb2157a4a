#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/WireBytes.h"

namespace platform::net {

// Leaves new elements uninitialised: a body's bytes are always written before they are read, so
// growing the buffer need not clear it first.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// Names one remote operation; the first two bytes of every message body.
using RmiID = std::uint16_t;

// Largest text on the wire, in UTF-16LE bytes.
inline constexpr std::int64_t kMaxTextBytes = 1'048'576;

// A message body: written from the front, read from the front at a read position.
//
// Multi-byte values are little-endian. Counts and text lengths use the compact scalar form. Texts are
// UTF-8 here and UTF-16LE on the wire.
//
// Reading rules, shared by every Read operation:
// - each read answers whether it succeeded; only a successful read advances the read position;
// - a read that fails sets its target to the reset value (false, 0, the empty text) and consumes
//   nothing, except a text whose bytes run short: that read exhausts the body, so that the bytes of the
//   cut text are never taken for the values after it;
// - malformed input (ten continuation bytes in a compact scalar, a text length that is negative, odd or
//   over kMaxTextBytes, a count larger than the bytes left) marks the message malformed; from then on
//   every read fails. A reader checks IsMalformed() before it acts on what it read.
//
// Writing: a text over the limit is refused and marks the message with a write error, so that a sender
// that does not look at each result still refuses to send it.
class Message {
 public:
  Message() = default;
  explicit Message(std::span<const std::uint8_t> bytes);

  // --- Appending ---------------------------------------------------------------------------------
  void Write(bool value) { wire::Store(AppendSpan(1), value); }
  void Write(std::int8_t value) { wire::Store(AppendSpan(1), value); }
  void Write(std::int16_t value) { wire::Store(AppendSpan(2), value); }
  void Write(std::int32_t value) { wire::Store(AppendSpan(4), value); }
  void Write(std::int64_t value) { wire::Store(AppendSpan(8), value); }
  void Write(float value) { wire::Store(AppendSpan(4), value); }
  void Write(double value) { wire::Store(AppendSpan(8), value); }
  // No silent conversions: Write('a') or Write(5u) does not compile.
  template <typename T>
  void Write(T) = delete;

  void WriteRmiID(RmiID id) { wire::Store(AppendSpan(2), id); }
  void WriteScalar(std::int64_t value) {
    // -64..63 fit the last byte alone: six bits and the sign.
    if (value >= -64 && value < 64) {
      *AppendSpan(1) = static_cast<std::uint8_t>(value < 0 ? (~value | 0x40) : value);
      return;
    }
    if (value >= 64 && value < 8192) {  // most text lengths: seven bits, then six
      std::uint8_t* at = AppendSpan(2);
      at[0] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
      at[1] = static_cast<std::uint8_t>(value >> 7);
      return;
    }
    WriteLongScalar(value);
  }
  // Answers false (and writes nothing) for a text longer than kMaxTextBytes in UTF-16LE. Invalid UTF-8
  // is written as U+FFFD.
  bool WriteText(std::string_view utf8);
  // Appends bytes as they are (a body taken from elsewhere).
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // Appends length bytes for the caller to fill (a group of fixed-size values written at once); the
  // pointer holds until the next write.
  std::uint8_t* AppendSpan(std::size_t length) {
    if (storage_.size() - length_ < length) GrowStorage(length);
    std::uint8_t* at = storage_.data() + length_;
    length_ += length;
    return at;
  }

  // --- Reading -----------------------------------------------------------------------------------
  bool Read(bool& value) { return ReadFixed(value); }  // any non-zero byte is true
  bool Read(std::int8_t& value) { return ReadFixed(value); }
  bool Read(std::int16_t& value) { return ReadFixed(value); }
  bool Read(std::int32_t& value) { return ReadFixed(value); }
  bool Read(std::int64_t& value) { return ReadFixed(value); }
  bool Read(float& value) { return ReadFixed(value); }
  bool Read(double& value) { return ReadFixed(value); }

  bool ReadRmiID(RmiID& id) { return ReadFixed(id); }
  [[gnu::always_inline]] bool ReadScalar(std::int64_t& value) {
    // Most counts and lengths are below 64: one byte, bit 0x80 clear.
    if (!malformed_ && read_offset_ < length_ && storage_[read_offset_] < 0x80) {
      const std::uint8_t byte = storage_[read_offset_++];
      const auto low = static_cast<std::uint64_t>(byte & 0x3Fu);
      value = static_cast<std::int64_t>((byte & 0x40u) != 0 ? ~low : low);
      return true;
    }
    return ReadLongScalar(value);
  }
  // A list or dictionary count: a compact scalar where zero or below gives 0. A count that could not
  // fit in the bytes left (each element taking at least minElementBytes) marks the message malformed.
  // Always inline, as ReadScalar and ReadSpan: they run for every list and text of a message.
  [[gnu::always_inline]] bool ReadCount(std::size_t& count, std::size_t minElementBytes = 1) {
    count = 0;
    const std::size_t start = read_offset_;
    std::int64_t value = 0;
    if (!ReadScalar(value)) return false;
    if (value <= 0) return true;
    std::size_t bytes = 0;  // the fewest bytes the elements take
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(value), minElementBytes == 0 ? 1 : minElementBytes,
                               &bytes) ||
        bytes > RemainingLength()) {
      read_offset_ = start;
      MarkMalformed();
      return false;
    }
    count = static_cast<std::size_t>(value);
    return true;
  }
  // Unpaired UTF-16 surrogates read as U+FFFD.
  bool ReadText(std::string& utf8);
  // The next length bytes (a group of fixed-size values read at once), or nullptr, consuming nothing,
  // when fewer are left or the message is malformed.
  [[gnu::always_inline]] const std::uint8_t* ReadSpan(std::size_t length) {
    if (malformed_ || length_ - read_offset_ < length) return nullptr;
    const std::uint8_t* at = storage_.data() + read_offset_;
    read_offset_ += length;
    return at;
  }

  // --- Position and state ------------------------------------------------------------------------
  std::size_t ReadOffset() const { return read_offset_; }
  // Answers false (and keeps the position) for an offset past the end.
  bool SetReadOffset(std::size_t offset);
  std::size_t Length() const { return length_; }
  std::size_t RemainingLength() const { return length_ - read_offset_; }
  bool AtEnd() const { return read_offset_ == length_; }

  bool IsMalformed() const { return malformed_; }
  bool HasWriteError() const { return write_error_; }

  // Kept for senders that mirror their connection's setting; the library has one encoding only.
  bool SimplifiedEncoding() const { return simplified_encoding_; }
  void SetSimplifiedEncoding(bool on) { simplified_encoding_ = on; }

  std::span<const std::uint8_t> Bytes() const { return {storage_.data(), length_}; }
  const std::uint8_t* Data() const { return storage_.data(); }
  // Bytes the body may reach before the buffer grows.
  std::size_t Capacity() const { return storage_.size(); }
  // Makes room for a body of length bytes, so that writing it does not grow the buffer again.
  void Reserve(std::size_t length);
  // Empties the body and resets position and flags; keeps the capacity.
  void Clear();

 private:
  template <typename T>
  bool ReadFixed(T& value) {
    const std::uint8_t* at = ReadSpan(sizeof(T));
    value = at != nullptr ? wire::Load<T>(at) : T{};
    return at != nullptr;
  }
  void WriteLongScalar(std::int64_t value);
  bool ReadLongScalar(std::int64_t& value);
  void GrowStorage(std::size_t length);
  void MarkMalformed() { malformed_ = true; }

  // storage_.size() is the capacity; the body is its first length_ bytes. Growth doubles, so that
  // appending value by value costs no more than one copy of the body.
  std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>> storage_;
  std::size_t length_ = 0;
  std::size_t read_offset_ = 0;
  bool malformed_ = false;
  bool write_error_ = false;
  bool simplified_encoding_ = false;
};

}  // namespace platform::net
