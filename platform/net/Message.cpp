#include "platform/net/Message.h"

#include <bit>
#include <cstring>

#include "platform/net/Utf16.h"

namespace platform::net {
namespace {

// A compact scalar takes at most ten bytes; a tenth byte that continues is malformed.
constexpr std::size_t kMaxScalarBytes = 10;

template <typename U>
void StoreLE(std::uint8_t* out, U value) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <typename U>
U LoadLE(const std::uint8_t* in) {
  U value = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i)
    value = static_cast<U>(value | (static_cast<U>(in[i]) << (8 * i)));
  return value;
}

}  // namespace

Message::Message(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

Message::Message(std::vector<std::uint8_t>&& bytes) : bytes_(std::move(bytes)) {}

std::uint8_t* Message::Grow(std::size_t length) {
  const std::size_t old = bytes_.size();
  bytes_.resize(old + length);
  return bytes_.data() + old;
}

const std::uint8_t* Message::Take(std::size_t length) {
  if (malformed_ || RemainingLength() < length) return nullptr;
  const std::uint8_t* at = bytes_.data() + read_offset_;
  read_offset_ += length;
  return at;
}

void Message::Write(bool value) {
  *Grow(1) = value ? 1 : 0;
}
void Message::Write(std::int8_t value) {
  *Grow(1) = static_cast<std::uint8_t>(value);
}
void Message::Write(std::int16_t value) {
  StoreLE(Grow(2), static_cast<std::uint16_t>(value));
}
void Message::Write(std::int32_t value) {
  StoreLE(Grow(4), static_cast<std::uint32_t>(value));
}
void Message::Write(std::int64_t value) {
  StoreLE(Grow(8), static_cast<std::uint64_t>(value));
}
void Message::Write(float value) {
  StoreLE(Grow(4), std::bit_cast<std::uint32_t>(value));
}
void Message::Write(double value) {
  StoreLE(Grow(8), std::bit_cast<std::uint64_t>(value));
}
void Message::WriteRmiID(RmiID id) {
  StoreLE(Grow(2), id);
}

void Message::WriteScalar(std::int64_t value) {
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
  std::memcpy(Grow(n), out, n);
}

bool Message::WriteText(std::string_view utf8) {
  const std::size_t units = utf16::CountUnits(utf8);
  if (units > static_cast<std::size_t>(kMaxTextBytes / 2)) {
    write_error_ = true;
    return false;
  }
  WriteScalar(static_cast<std::int64_t>(2 * units));
  utf16::EncodeLE(utf8, Grow(2 * units));
  return true;
}

void Message::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

bool Message::Read(bool& value) {
  const std::uint8_t* at = Take(1);
  value = at != nullptr && *at != 0;
  return at != nullptr;
}

bool Message::Read(std::int8_t& value) {
  const std::uint8_t* at = Take(1);
  value = at != nullptr ? static_cast<std::int8_t>(*at) : std::int8_t{0};
  return at != nullptr;
}

bool Message::Read(std::int16_t& value) {
  const std::uint8_t* at = Take(2);
  value = at != nullptr ? static_cast<std::int16_t>(LoadLE<std::uint16_t>(at)) : std::int16_t{0};
  return at != nullptr;
}

bool Message::Read(std::int32_t& value) {
  const std::uint8_t* at = Take(4);
  value = at != nullptr ? static_cast<std::int32_t>(LoadLE<std::uint32_t>(at)) : 0;
  return at != nullptr;
}

bool Message::Read(std::int64_t& value) {
  const std::uint8_t* at = Take(8);
  value = at != nullptr ? static_cast<std::int64_t>(LoadLE<std::uint64_t>(at)) : 0;
  return at != nullptr;
}

bool Message::Read(float& value) {
  const std::uint8_t* at = Take(4);
  value = at != nullptr ? std::bit_cast<float>(LoadLE<std::uint32_t>(at)) : 0.0f;
  return at != nullptr;
}

bool Message::Read(double& value) {
  const std::uint8_t* at = Take(8);
  value = at != nullptr ? std::bit_cast<double>(LoadLE<std::uint64_t>(at)) : 0.0;
  return at != nullptr;
}

bool Message::ReadRmiID(RmiID& id) {
  const std::uint8_t* at = Take(2);
  id = at != nullptr ? LoadLE<std::uint16_t>(at) : RmiID{0};
  return at != nullptr;
}

bool Message::ReadScalar(std::int64_t& value) {
  value = 0;
  if (malformed_) return false;
  std::uint64_t accumulator = 0;
  unsigned shift = 0;
  for (std::size_t i = 0; read_offset_ + i < bytes_.size(); ++i) {
    const std::uint8_t byte = bytes_[read_offset_ + i];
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

bool Message::ReadCount(std::size_t& count, std::size_t minElementBytes) {
  count = 0;
  const std::size_t start = read_offset_;
  std::int64_t value = 0;
  if (!ReadScalar(value)) return false;
  if (value <= 0) return true;
  const std::size_t fits = RemainingLength() / (minElementBytes == 0 ? 1 : minElementBytes);
  if (static_cast<std::uint64_t>(value) > fits) {
    read_offset_ = start;
    MarkMalformed();
    return false;
  }
  count = static_cast<std::size_t>(value);
  return true;
}

bool Message::ReadText(std::string& utf8) {
  utf8.clear();
  const std::size_t start = read_offset_;
  std::int64_t length = 0;
  if (!ReadScalar(length)) return false;
  if (length < 0 || length > kMaxTextBytes || length % 2 != 0) {
    read_offset_ = start;
    MarkMalformed();
    return false;
  }
  const auto bytes = static_cast<std::size_t>(length);
  if (RemainingLength() < bytes) {
    read_offset_ = bytes_.size();
    return false;
  }
  utf16::DecodeLE(bytes_.data() + read_offset_, bytes / 2, utf8);
  read_offset_ += bytes;
  return true;
}

bool Message::SetReadOffset(std::size_t offset) {
  if (offset > bytes_.size()) return false;
  read_offset_ = offset;
  return true;
}

void Message::Clear() {
  bytes_.clear();
  read_offset_ = 0;
  malformed_ = false;
  write_error_ = false;
}

}  // namespace platform::net
