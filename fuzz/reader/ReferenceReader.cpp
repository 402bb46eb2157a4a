/*
 * Decodes values by hand from offset_ and keeps two kinds of failure apart. A value cut short
 * moves offset_ to the end without marking the body, while a broken rule sets malformed_, after
 * which each read answers zero or empty. Count and Text both start with Scalar and test malformed_
 * next, because its zero alone doesn't tell a failure from a real zero.
 */
#include "fuzz/reader/ReferenceReader.h"

namespace {

// Expects a code up to 0x10FFFF that is no surrogate, which Text ensures. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::uint64_t ReferenceReader::Fixed(std::size_t width) {
  if (malformed_) return 0;
  if (Left() < width) {
    EndBody();
    return 0;
  }
  std::uint64_t value = 0;
  // The cast comes before the shift because a byte promoted to int can't hold the upper shifts.
  // Width must not exceed 8.
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
  offset_ += width;
  return value;
}

std::int64_t ReferenceReader::Scalar() {
  if (malformed_) return 0;
  std::uint64_t accumulator = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    if (offset_ + i >= bytes_.size()) {
      EndBody();
      return 0;
    }
    const std::uint8_t byte = bytes_[offset_ + i];
    if ((byte & 0x80) == 0) {
      // The last byte holds six value bits, and 0x40 inverts the whole: 05 is 5, 45 is -6, 85 01
      // is 133.
      accumulator |= static_cast<std::uint64_t>(byte & 0x3F) << (7 * i);
      offset_ += i + 1;
      return static_cast<std::int64_t>((byte & 0x40) != 0 ? ~accumulator : accumulator);
    }
    accumulator |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
  }
  malformed_ = true;
  return 0;
}

std::size_t ReferenceReader::Count(std::size_t smallestElement) {
  const std::int64_t count = Scalar();
  if (malformed_ || count <= 0) return 0;
  // Dividing avoids the overflow a product could have; smallestElement must not be zero. Ten bytes
  // left at size 4 allow a count of 2.
  if (static_cast<std::uint64_t>(count) > Left() / smallestElement) {
    malformed_ = true;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

std::string ReferenceReader::Text() {
  const std::int64_t length = Scalar();
  if (malformed_) return {};
  // Tested before the bytes left, so a bad length is malformed even where the body is also too
  // short.
  if (length < 0 || length > 1'048'576 || length % 2 != 0) {
    malformed_ = true;
    return {};
  }
  if (Left() < static_cast<std::size_t>(length)) {
    EndBody();
    return {};
  }
  const std::size_t units = static_cast<std::size_t>(length) / 2;
  auto unitAt = [&](std::size_t i) -> char32_t {
    return static_cast<char32_t>(bytes_[offset_ + 2 * i] | (bytes_[offset_ + 2 * i + 1] << 8));
  };
  std::string text;
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 &&
        unitAt(i + 1) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step skips the second half.
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(text, 0xFFFD);
    } else {
      AppendUtf8(text, unit);
    }
  }
  // Moved only now, because unitAt reads relative to offset_.
  offset_ += static_cast<std::size_t>(length);
  return text;
}
