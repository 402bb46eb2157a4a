#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/DecimalNumber.h"

namespace platform::detail {

// Lays out `number` by a .NET custom numeric format ("00", "0.0", "#,##0.##", "0.0%"). Digit
// placeholders '0' and '#', '.', group and scaling ',', '%', quoted literals and '\' escapes are
// understood; sections (';') and exponent notation ("E0") are not, and give nullopt.
std::optional<std::string> FormatCustom(DecimalNumber number, std::string_view pattern);

}  // namespace platform::detail
