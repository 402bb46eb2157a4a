#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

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
  explicit Message(std::vector<std::uint8_t>&& bytes);

  // --- Appending ---------------------------------------------------------------------------------
  void Write(bool value);
  void Write(std::int8_t value);
  void Write(std::int16_t value);
  void Write(std::int32_t value);
  void Write(std::int64_t value);
  void Write(float value);
  void Write(double value);
  // No silent conversions: Write('a') or Write(5u) does not compile.
  template <typename T>
  void Write(T) = delete;

  void WriteRmiID(RmiID id);
  void WriteScalar(std::int64_t value);
  // Answers false (and writes nothing) for a text longer than kMaxTextBytes in UTF-16LE. Invalid UTF-8
  // is written as U+FFFD.
  bool WriteText(std::string_view utf8);
  // Appends bytes as they are (a body taken from elsewhere).
  void WriteBytes(std::span<const std::uint8_t> bytes);

  // --- Reading -----------------------------------------------------------------------------------
  bool Read(bool& value);  // any non-zero byte is true
  bool Read(std::int8_t& value);
  bool Read(std::int16_t& value);
  bool Read(std::int32_t& value);
  bool Read(std::int64_t& value);
  bool Read(float& value);
  bool Read(double& value);

  bool ReadRmiID(RmiID& id);
  bool ReadScalar(std::int64_t& value);
  // A list or dictionary count: a compact scalar where zero or below gives 0. A count that could not
  // fit in the bytes left (each element taking at least minElementBytes) marks the message malformed.
  bool ReadCount(std::size_t& count, std::size_t minElementBytes = 1);
  // Unpaired UTF-16 surrogates read as U+FFFD.
  bool ReadText(std::string& utf8);

  // --- Position and state ------------------------------------------------------------------------
  std::size_t ReadOffset() const { return read_offset_; }
  // Answers false (and keeps the position) for an offset past the end.
  bool SetReadOffset(std::size_t offset);
  std::size_t Length() const { return bytes_.size(); }
  std::size_t RemainingLength() const { return bytes_.size() - read_offset_; }
  bool AtEnd() const { return read_offset_ == bytes_.size(); }

  bool IsMalformed() const { return malformed_; }
  bool HasWriteError() const { return write_error_; }

  // Kept for senders that mirror their connection's setting; the library has one encoding only.
  bool SimplifiedEncoding() const { return simplified_encoding_; }
  void SetSimplifiedEncoding(bool on) { simplified_encoding_ = on; }

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  const std::uint8_t* Data() const { return bytes_.data(); }
  void Reserve(std::size_t length) { bytes_.reserve(length); }
  // Empties the body and resets position and flags; keeps the capacity.
  void Clear();

 private:
  std::uint8_t* Grow(std::size_t length);
  const std::uint8_t* Take(std::size_t length);
  void MarkMalformed() { malformed_ = true; }

  std::vector<std::uint8_t> bytes_;
  std::size_t read_offset_ = 0;
  bool malformed_ = false;
  bool write_error_ = false;
  bool simplified_encoding_ = false;
};

}  // namespace platform::net
