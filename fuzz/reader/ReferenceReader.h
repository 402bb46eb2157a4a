#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A plain reader of message bodies, byte by byte, written straight from the wire rules and sharing no
// reading code with the message buffer or the marshaler: the fuzz target compares the two.
//
// The rules: little-endian primitives; a compact scalar of up to ten bytes (a tenth that continues is
// malformed); a text is a byte count (negative, odd or over the limit is malformed) and UTF-16LE units;
// a list count at or below zero is empty and one larger than the bytes left divided by the element's
// smallest size is malformed; a repeated dictionary key is malformed. A value that the body ends in
// reads as zero or empty, and the body counts as used up from there.
class ReferenceReader {
 public:
  explicit ReferenceReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Malformed() const { return malformed_; }
  std::size_t Offset() const { return offset_; }
  std::size_t Left() const { return bytes_.size() - offset_; }

  // Each answers the value read, or zero / empty when the body ended or is malformed.
  std::uint64_t Fixed(std::size_t width);
  std::int64_t Scalar();
  std::size_t Count(std::size_t smallestElement);
  std::string Text();
  void Fail() { malformed_ = true; }

 private:
  void EndBody() { offset_ = bytes_.size(); }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool malformed_ = false;
};
