/*
 * Parses GUID text into its four fields and writes them back as bytes or text. Parse trims
 * whitespace, reduces the accepted forms to 32 hexadecimal digits and assembles the fields from 16
 * bytes in text order. ToBigEndianBytes reverses that last step, and both ToByteArray and ToString
 * build on it, so the byte order of the fields is defined there.
 */
#include "platform/text/Guid.h"

namespace platform {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The 32 hexadecimal digits of the "N" form into 16 bytes in text order.
std::optional<std::array<uint8_t, 16>> ReadDigits(std::string_view digits) {
  if (digits.size() != 32) return std::nullopt;
  std::array<uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; ++i) {
    const int high = HexValue(digits[2 * i]);
    const int low = HexValue(digits[2 * i + 1]);
    // HexValue returns -1 for a non-digit, so one bad character rejects the whole text.
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return bytes;
}

// "D" form: groups of 8-4-4-4-12 digits separated by hyphens.
std::optional<std::string> StripHyphens(std::string_view text) {
  // 32 digits plus 4 hyphens.
  if (text.size() != 36) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    // Fails both for a missing hyphen at one of the four places and for a hyphen anywhere else.
    if (hyphenPlace != (text[i] == '-')) return std::nullopt;
    if (!hyphenPlace) digits.push_back(text[i]);
  }
  return digits;
}

}  // namespace

std::optional<Guid> Guid::Parse(std::string_view text) {
  text = Trim(text);
  std::optional<std::array<uint8_t, 16>> bytes;
  if (text.size() == 32) {
    bytes = ReadDigits(text);
  } else {
    // Brackets must match and enclose the hyphenated form. A mismatched pair stays 38 characters
    // long and is then refused by the length check in StripHyphens.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
      text = text.substr(1, 36);
    }
    if (const auto digits = StripHyphens(text)) bytes = ReadDigits(*digits);
  }
  if (!bytes) return std::nullopt;
  const auto& b = *bytes;
  Guid guid;
  // Each byte is widened to 32 bits before shifting, since a shift by 24 in int could reach the
  // sign bit.
  guid.data1 = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
  guid.data2 = static_cast<uint16_t>(b[4] << 8 | b[5]);
  guid.data3 = static_cast<uint16_t>(b[6] << 8 | b[7]);
  for (std::size_t i = 0; i < 8; ++i) guid.data4[i] = b[8 + i];
  return guid;
}

std::array<uint8_t, 16> Guid::ToBigEndianBytes() const {
  return {static_cast<uint8_t>(data1 >> 24),
          static_cast<uint8_t>(data1 >> 16),
          static_cast<uint8_t>(data1 >> 8),
          static_cast<uint8_t>(data1),
          static_cast<uint8_t>(data2 >> 8),
          static_cast<uint8_t>(data2),
          static_cast<uint8_t>(data3 >> 8),
          static_cast<uint8_t>(data3),
          data4[0],
          data4[1],
          data4[2],
          data4[3],
          data4[4],
          data4[5],
          data4[6],
          data4[7]};
}

// Reverses the bytes of the first three fields, giving little-endian order, and leaves data4
// alone: text starting 00112233-4455-6677 yields 33 22 11 00 55 44 77 66.
std::array<uint8_t, 16> Guid::ToByteArray() const {
  std::array<uint8_t, 16> bytes = ToBigEndianBytes();
  std::swap(bytes[0], bytes[3]);
  std::swap(bytes[1], bytes[2]);
  std::swap(bytes[4], bytes[5]);
  std::swap(bytes[6], bytes[7]);
  return bytes;
}

// Writes lowercase digits without brackets, a form that Parse accepts.
std::string Guid::ToString() const {
  constexpr char kHex[] = "0123456789abcdef";
  const auto bytes = ToBigEndianBytes();
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Two digits per byte put the hyphens after 8, 12, 16 and 20 digits, which gives the
    // 8-4-4-4-12 grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace platform
