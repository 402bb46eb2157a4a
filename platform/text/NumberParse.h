#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Culture-invariant number parsing for table cells and settings: the same result on every device
// whatever its language. Leading and trailing white space is allowed, as is a leading '+' or '-';
// group separators are not. nullopt for anything else, including values out of the type's range.
namespace platform {

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Decimal point '.', optional exponent ("1.5e3"), and "Infinity", "-Infinity", "NaN" as .NET writes
// them. Rounded to the nearest representable value.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace platform
