/*
 * Converts between UTF-8 and UTF-16, and tests text for ASCII letters. DecodeUtf8 reads one code
 * point and moves the caller's position; Utf8ToUtf16 and Utf16Length both loop on it, so the
 * counted length equals that of the converted text. Ill-formed input in either direction becomes
 * U+FFFD and the conversion goes on.
 */
#include "platform/text/Utf.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `position` and advances past it. An ill-formed sequence yields U+FFFD and
// advances past its maximal well-formed prefix (at least one byte), so that decoding resynchronises on
// the next possible lead byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
  // The caller must make sure that `position` is inside the text.
  const auto lead = static_cast<uint8_t>(text[position++]);
  if (lead < 0x80) return lead;

  int continuations = 0;
  char32_t code = 0;
  uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    code = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // Stray continuation bytes, and lead bytes that could only start an overlong form or a value
    // above U+10FFFF.
    return kReplacement;
  }

  for (int i = 0; i < continuations; ++i) {
    if (position >= text.size()) return kReplacement;
    const auto byte = static_cast<uint8_t>(text[position]);
    // The offending byte isn't consumed, so it is decoded next in its own right: E2 82 41 gives
    // U+FFFD and then 'A'.
    if (byte < low || byte > high) return kReplacement;
    // The narrowed range applies to the first continuation byte only.
    low = 0x80;
    high = 0xBF;
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte & 0x3Fu);
    ++position;
  }
  return code;
}

// Doesn't check for surrogates, so callers replace lone ones beforehand.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result, as no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const char32_t code = DecodeUtf8(utf8, position);
    if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      // U+1F600 leaves offset 0xF600, whose upper part 0x3D and lower part 0x200 give D83D DE00.
      const char32_t offset = code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      const char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00);
      AppendUtf8(out, code);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // Only the lone surrogate is replaced; the unit after it is handled on its own.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t length = 0;
  std::size_t position = 0;
  while (position < utf8.size()) length += DecodeUtf8(utf8, position) < 0x10000 ? 1u : 2u;
  return length;
}

// Empty text passes, so callers that need a letter must check for that.
bool IsAsciiLetters(std::string_view text) {
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace platform
