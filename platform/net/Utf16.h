#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 <-> UTF-16LE for the wire, without intermediate buffers. Invalid input becomes U+FFFD, one
// replacement for each byte that cannot start or continue a sequence.
namespace platform::net::utf16 {

// UTF-16 code units needed for utf8.
std::size_t CountUnits(std::string_view utf8);

// Writes utf8 as UTF-16LE into out, which must hold 2 * utf8.size() bytes, when utf8 is all ASCII;
// else answers false, having written some of out. One pass for the text that most often travels.
bool EncodeAsciiLE(std::string_view utf8, std::uint8_t* out);

// Writes utf8 as UTF-16LE into out, which must hold 2 * CountUnits(utf8) bytes.
void EncodeLE(std::string_view utf8, std::uint8_t* out);

// Replaces utf8 with the text of unitCount little-endian UTF-16 units at in.
void DecodeLE(const std::uint8_t* in, std::size_t unitCount, std::string& utf8);

}  // namespace platform::net::utf16
