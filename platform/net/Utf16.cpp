#include "platform/net/Utf16.h"

namespace platform::net::utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
  std::size_t length;  // 0: not a lead byte
  char32_t bits;
  char32_t smallest;  // below this the sequence is overlong
};

Lead LeadOf(unsigned byte) {
  if ((byte & 0xE0u) == 0xC0u) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0u) == 0xE0u) return {3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8u) == 0xF0u) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

// Decodes the code point at p (p < end) and advances p past it.
char32_t NextFromUtf8(const unsigned char*& p, const unsigned char* end) {
  if (*p < 0x80) return *p++;
  const auto [length, bits, smallest] = LeadOf(*p);
  char32_t code = bits;
  if (length == 0 || static_cast<std::size_t>(end - p) < length) {
    ++p;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = p[i];
    if ((next & 0xC0u) != 0x80u) {
      ++p;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++p;
    return kReplacement;
  }
  p += length;
  return code;
}

std::uint16_t UnitAt(const std::uint8_t* in, std::size_t index) {
  return static_cast<std::uint16_t>(in[2 * index] | (in[2 * index + 1] << 8));
}

// Decodes the code point at unit index i (i < count) and advances i past it.
char32_t NextFromUtf16(const std::uint8_t* in, std::size_t& i, std::size_t count) {
  const char32_t unit = UnitAt(in, i++);
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && i < count) {
    const char32_t low = UnitAt(in, i);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++i;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return kReplacement;
}

std::size_t Utf8Length(char32_t code) {
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  if (code < 0x10000) return 3;
  return 4;
}

const unsigned char* Begin(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::size_t CountUnits(std::string_view utf8) {
  const unsigned char* p = Begin(utf8);
  const unsigned char* const end = p + utf8.size();
  std::size_t units = 0;
  while (p != end) {
    if (*p < 0x80) {  // ASCII, most of what travels: one unit per byte
      ++units;
      ++p;
      continue;
    }
    units += NextFromUtf8(p, end) < 0x10000 ? 1u : 2u;
  }
  return units;
}

void EncodeLE(std::string_view utf8, std::uint8_t* out) {
  const unsigned char* p = Begin(utf8);
  const unsigned char* const end = p + utf8.size();
  const auto put = [&out](char32_t unit) {
    *out++ = static_cast<std::uint8_t>(unit & 0xFFu);
    *out++ = static_cast<std::uint8_t>(unit >> 8);
  };
  while (p != end) {
    if (*p < 0x80) {
      put(*p++);
      continue;
    }
    const char32_t code = NextFromUtf8(p, end);
    if (code < 0x10000) {
      put(code);
    } else {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FFu));
    }
  }
}

void DecodeLE(const std::uint8_t* in, std::size_t unitCount, std::string& utf8) {
  // An ASCII prefix (often the whole text) narrows unit by unit; the rest is measured, then converted.
  utf8.resize(unitCount);
  std::size_t ascii = 0;
  for (; ascii < unitCount; ++ascii) {
    const std::uint16_t unit = UnitAt(in, ascii);
    if (unit >= 0x80) break;
    utf8[ascii] = static_cast<char>(unit);
  }
  if (ascii == unitCount) return;
  std::size_t length = ascii;
  for (std::size_t i = ascii; i < unitCount;) length += Utf8Length(NextFromUtf16(in, i, unitCount));
  utf8.resize(length);
  char* out = utf8.data() + ascii;
  const auto put = [&out](char32_t byte) { *out++ = static_cast<char>(static_cast<unsigned char>(byte)); };
  for (std::size_t i = ascii; i < unitCount;) {
    const char32_t code = NextFromUtf16(in, i, unitCount);
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | (code >> 6));
      put(0x80 | (code & 0x3Fu));
    } else if (code < 0x10000) {
      put(0xE0 | (code >> 12));
      put(0x80 | ((code >> 6) & 0x3Fu));
      put(0x80 | (code & 0x3Fu));
    } else {
      put(0xF0 | (code >> 18));
      put(0x80 | ((code >> 12) & 0x3Fu));
      put(0x80 | ((code >> 6) & 0x3Fu));
      put(0x80 | (code & 0x3Fu));
    }
  }
}

}  // namespace platform::net::utf16
