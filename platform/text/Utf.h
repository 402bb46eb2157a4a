#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Conversions between the UTF-8 used in the game and the UTF-16 of the wire. Malformed input never
// fails: each ill-formed UTF-8 sequence (maximal subpart) and each unpaired surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Length in UTF-16 code units, which is how the game counts "characters".
std::size_t Utf16Length(std::string_view utf8);

// True when every byte is an ASCII letter a-z or A-Z (true for the empty text).
bool IsAsciiLetters(std::string_view text);

}  // namespace platform
