#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number formats of the en-US culture with .NET's rules. Fixed-point formats ("F", "N", "P") round the
// exact binary value, halves away from zero: 2.25 is exact and gives "2.3" with "F1", while 0.15 is
// really 0.1499... and gives "0.1". A result that rounds to zero is written without a minus sign.
namespace platform {

// "{0:n0}": whole number with group separators, e.g. "-1,234,567".
std::string FormatN0(int64_t value);
// "N<decimals>" of a double: group separators and `decimals` fraction digits.
std::string FormatN(double value, int decimals);
// "F<decimals>": fixed point without group separators. FormatF1(2.25) is "2.3".
std::string FormatFixed(double value, int decimals);
inline std::string FormatF1(double value) {
  return FormatFixed(value, 1);
}
// "P<decimals>" of a rate: times 100, group separators, then "%" with no space: 0.125 is "12.50%".
std::string FormatPercent(double value, int decimals = 2);
// The general format: the shortest text that reads back as the same value ("0.99", "10", "1E-05",
// "1E+15"); a float is written as a float, so 0.99f gives "0.99".
std::string FormatGeneral(double value);
std::string FormatGeneral(float value);

// Floats (odds, rates) are formatted from their exact value, which a double holds.
inline std::string FormatN(float value, int decimals) {
  return FormatN(static_cast<double>(value), decimals);
}
inline std::string FormatFixed(float value, int decimals) {
  return FormatFixed(static_cast<double>(value), decimals);
}
inline std::string FormatF1(float value) {
  return FormatFixed(static_cast<double>(value), 1);
}
inline std::string FormatPercent(float value, int decimals = 2) {
  return FormatPercent(static_cast<double>(value), decimals);
}
// "{0:00}", "{0:000}": at least `digits` digits, zero-padded after the sign.
std::string FormatZeroPadded(int64_t value, int digits);

// A .NET numeric format string: standard ("N0", "F1", "P", "P0", "G", "G7", "D2", lower case too) or
// custom ("00", "000", "0.0", "#,##0.##", with '%', quotes and '\' escapes). An empty format is the
// general format. nullopt for a format that the value's type does not accept (e.g. "D" on a double).
std::optional<std::string> TryFormatNumber(int64_t value, std::string_view format);
std::optional<std::string> TryFormatNumber(double value, std::string_view format);
std::optional<std::string> TryFormatNumber(float value, std::string_view format);
inline std::optional<std::string> TryFormatNumber(int32_t value, std::string_view format) {
  return TryFormatNumber(int64_t{value}, format);
}

}  // namespace platform
