#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A GUID as .NET reads it from text. The fields are those of the text form
// "dddddddd-dddd-dddd-dddd-dddddddddddd": data1, data2, data3, then the last eight bytes in order.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  // Accepts the forms "N" (32 digits), "D" (with hyphens), "B" ("{D}") and "P" ("(D)"), hexadecimal
  // digits in either case, surrounding white space ignored. nullopt for anything else.
  static std::optional<Guid> Parse(std::string_view text);

  // The "D" form in lower case.
  std::string ToString() const;
  // The 16 bytes in .NET's order: data1, data2 and data3 little-endian, then data4.
  std::array<uint8_t, 16> ToByteArray() const;
  // The 16 bytes in text order (all fields big-endian, RFC 4122).
  std::array<uint8_t, 16> ToBigEndianBytes() const;

  friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace platform
