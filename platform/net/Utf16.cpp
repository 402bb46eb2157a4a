#include "platform/net/Utf16.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::net::utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Most text on the wire is ASCII. It is taken in blocks of kBlock characters, each checked and
// converted at once (with SSE2 where the target has it); a text of a block or more ends with a block
// that overlaps the one before, so that no ASCII is left to the character-by-character path.
constexpr std::size_t kBlock = 16;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

bool IsAsciiBlock(const unsigned char* p) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0;
#else
  unsigned char any = 0;
  for (std::size_t k = 0; k < kBlock; ++k) any = static_cast<unsigned char>(any | p[k]);
  return any < 0x80;
#endif
}

// Writes a block of ASCII bytes as UTF-16LE units.
void WidenBlock(const unsigned char* p, std::uint8_t* out) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(bytes, zero));
#else
  std::uint16_t units[kBlock];
  for (std::size_t k = 0; k < kBlock; ++k) units[k] = p[k];
  std::memcpy(out, units, sizeof(units));
#endif
}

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

// Narrows Units UTF-16LE units (8 or 16) to bytes when every one is ASCII; else answers false and
// writes nothing.
template <std::size_t Units>
bool NarrowAsciiBlock(const std::uint8_t* in, char* out) {
  static_assert(Units == 8 || Units == 16);
#if defined(__SSE2__)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i high = Units == 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)) : low;
  const __m128i above = _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) return false;
  const __m128i bytes = _mm_packus_epi16(low, high);
  if constexpr (Units == 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
  }
  return true;
#else
  std::uint16_t units[Units];
  std::memcpy(units, in, sizeof(units));
  std::uint16_t any = 0;
  for (std::size_t k = 0; k < Units; ++k) any = static_cast<std::uint16_t>(any | units[k]);
  if (any >= 0x80) return false;
  for (std::size_t k = 0; k < Units; ++k) out[k] = static_cast<char>(units[k]);
  return true;
#endif
}

// Narrows the ASCII prefix of a text of unitCount units in blocks and answers its length: unitCount
// when the whole text is ASCII. A text of 8 units or more ends with a block that overlaps the one
// before, so that no unit is left to the unit-by-unit path.
std::size_t NarrowAsciiPrefix(const std::uint8_t* in, std::size_t unitCount, char* out) {
  if constexpr (!kLittleEndian) return 0;
  std::size_t done = 0;
  if (unitCount >= kBlock) {
    while (unitCount - done >= kBlock && NarrowAsciiBlock<kBlock>(in + 2 * done, out + done)) done += kBlock;
    if (done != unitCount && unitCount - done < kBlock) {
      const std::size_t last = unitCount - kBlock;
      if (NarrowAsciiBlock<kBlock>(in + 2 * last, out + last)) done = unitCount;
    }
  } else if (unitCount >= 8) {
    if (NarrowAsciiBlock<8>(in, out)) {
      done = 8;
      if (NarrowAsciiBlock<8>(in + 2 * (unitCount - 8), out + unitCount - 8)) done = unitCount;
    }
  }
  return done;
}

}  // namespace

std::size_t CountUnits(std::string_view utf8) {
  const unsigned char* p = Begin(utf8);
  const unsigned char* const end = p + utf8.size();
  std::size_t units = 0;
  while (static_cast<std::size_t>(end - p) >= kBlock && IsAsciiBlock(p)) {
    units += kBlock;
    p += kBlock;
  }
  if (p != end && utf8.size() >= kBlock && static_cast<std::size_t>(end - p) < kBlock &&
      IsAsciiBlock(end - kBlock))
    return utf8.size();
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

bool EncodeAsciiLE(std::string_view utf8, std::uint8_t* out) {
  const unsigned char* p = Begin(utf8);
  const std::size_t size = utf8.size();
  if (kLittleEndian && size >= kBlock) {
    std::size_t done = 0;
    for (; size - done >= kBlock; done += kBlock) {
      if (!IsAsciiBlock(p + done)) return false;
      WidenBlock(p + done, out + 2 * done);
    }
    if (done == size) return true;
    if (!IsAsciiBlock(p + size - kBlock)) return false;
    WidenBlock(p + size - kBlock, out + 2 * (size - kBlock));
    return true;
  }
  unsigned char any = 0;
  for (std::size_t i = 0; i < size; ++i) {
    any = static_cast<unsigned char>(any | p[i]);
    out[2 * i] = p[i];
    out[2 * i + 1] = 0;
  }
  return any < 0x80;
}

void EncodeLE(std::string_view utf8, std::uint8_t* out) {
  const unsigned char* p = Begin(utf8);
  const unsigned char* const end = p + utf8.size();
  const auto put = [&out](char32_t unit) {
    *out++ = static_cast<std::uint8_t>(unit & 0xFFu);
    *out++ = static_cast<std::uint8_t>(unit >> 8);
  };
  if constexpr (kLittleEndian) {
    while (static_cast<std::size_t>(end - p) >= kBlock && IsAsciiBlock(p)) {
      WidenBlock(p, out);
      out += 2 * kBlock;
      p += kBlock;
    }
    const std::size_t rest = static_cast<std::size_t>(end - p);
    if (rest != 0 && rest < kBlock && utf8.size() >= kBlock && IsAsciiBlock(end - kBlock)) {
      WidenBlock(end - kBlock, out - 2 * (kBlock - rest));
      return;
    }
  }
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
  char* const text = utf8.data();
  std::size_t ascii = NarrowAsciiPrefix(in, unitCount, text);
  for (; ascii < unitCount; ++ascii) {
    const std::uint16_t unit = UnitAt(in, ascii);
    if (unit >= 0x80) break;
    text[ascii] = static_cast<char>(unit);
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
