#include "platform/net/Message.h"

#include <algorithm>
#include <cstring>

#include "platform/net/Utf16.h"

namespace platform::net {
namespace {

// A compact scalar takes at most ten bytes; a tenth byte that continues is malformed.
constexpr std::size_t kMaxScalarBytes = 10;
constexpr std::size_t kFirstCapacity = 64;

}  // namespace

Message::Message(std::span<const std::uint8_t> bytes)
    : storage_(bytes.begin(), bytes.end()), length_(bytes.size()) {}

void Message::GrowStorage(std::size_t length) {
  storage_.resize(std::max({storage_.size() * 2, length_ + length, kFirstCapacity}));
}

void Message::Reserve(std::size_t length) {
  if (storage_.size() < length) storage_.resize(length);
}

void Message::WriteLongScalar(std::int64_t value) {
  // Groups of 7 bits, lowest first; the last byte holds 6 bits and the sign in 0x40.
  const bool negative = value < 0;
  auto x = static_cast<std::uint64_t>(negative ? ~value : value);
  std::uint8_t out[kMaxScalarBytes];
  std::size_t n = 0;
  while ((x >> 7) != 0) {
    out[n++] = static_cast<std::uint8_t>((x & 0x7Fu) | 0x80u);
    x >>= 7;
  }
  auto last = static_cast<std::uint8_t>(x);
  if ((x & 0x40u) != 0) {
    out[n++] = static_cast<std::uint8_t>(x | 0x80u);
    last = 0;
  }
  if (negative) last = static_cast<std::uint8_t>(last | 0x40u);
  out[n++] = last;
  std::memcpy(AppendSpan(n), out, n);
}

bool Message::WriteText(std::string_view utf8) {
  // ASCII first, in one pass: one unit per byte. Other text is taken back, measured and written again.
  if (utf8.size() <= static_cast<std::size_t>(kMaxTextBytes / 2)) {
    const std::size_t start = length_;
    WriteScalar(static_cast<std::int64_t>(2 * utf8.size()));
    if (utf16::EncodeAsciiLE(utf8, AppendSpan(2 * utf8.size()))) return true;
    length_ = start;
  }
  const std::size_t units = utf16::CountUnits(utf8);
  if (units > static_cast<std::size_t>(kMaxTextBytes / 2)) {
    write_error_ = true;
    return false;
  }
  WriteScalar(static_cast<std::int64_t>(2 * units));
  if (units != 0) utf16::EncodeLE(utf8, AppendSpan(2 * units));
  return true;
}

void Message::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) std::memcpy(AppendSpan(bytes.size()), bytes.data(), bytes.size());
}

bool Message::ReadLongScalar(std::int64_t& value) {
  value = 0;
  if (malformed_) return false;
  if (length_ - read_offset_ >= 2 && storage_[read_offset_ + 1] < 0x80) {  // 64 to 8191 and below -64
    const std::uint8_t first = storage_[read_offset_];
    const std::uint8_t second = storage_[read_offset_ + 1];
    const std::uint64_t accumulator = (first & 0x7Fu) | (static_cast<std::uint64_t>(second & 0x3Fu) << 7);
    value = static_cast<std::int64_t>((second & 0x40u) != 0 ? ~accumulator : accumulator);
    read_offset_ += 2;
    return true;
  }
  std::uint64_t accumulator = 0;
  unsigned shift = 0;
  for (std::size_t i = 0; read_offset_ + i < length_; ++i) {
    const std::uint8_t byte = storage_[read_offset_ + i];
    if ((byte & 0x80u) != 0) {
      if (i + 1 == kMaxScalarBytes) {
        MarkMalformed();
        return false;
      }
      accumulator |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
      shift += 7;
      continue;
    }
    accumulator |= static_cast<std::uint64_t>(byte & 0x3Fu) << shift;
    value = static_cast<std::int64_t>((byte & 0x40u) != 0 ? ~accumulator : accumulator);
    read_offset_ += i + 1;
    return true;
  }
  return false;  // the body ends inside the scalar
}

bool Message::ReadText(std::string& utf8) {
  // utf8 is only replaced on success, so that a text read into one kept from before reuses its bytes
  // without clearing them first; every failure empties it.
  const std::size_t start = read_offset_;
  std::int64_t length = 0;
  if (!ReadScalar(length)) {
    utf8.clear();
    return false;
  }
  if (length < 0 || length > kMaxTextBytes || length % 2 != 0) {
    read_offset_ = start;
    MarkMalformed();
    utf8.clear();
    return false;
  }
  const auto bytes = static_cast<std::size_t>(length);
  if (RemainingLength() < bytes) {
    read_offset_ = length_;
    utf8.clear();
    return false;
  }
  if (bytes == 0) {
    utf8.clear();
  } else {
    utf16::DecodeLE(storage_.data() + read_offset_, bytes / 2, utf8);
  }
  read_offset_ += bytes;
  return true;
}

bool Message::SetReadOffset(std::size_t offset) {
  if (offset > length_) return false;
  read_offset_ = offset;
  return true;
}

void Message::Clear() {
  length_ = 0;
  read_offset_ = 0;
  malformed_ = false;
  write_error_ = false;
}

}  // namespace platform::net
