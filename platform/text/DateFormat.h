#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"

// Date and time-span formats of the en-US culture with .NET's rules.
namespace platform {

// A .NET date format: custom ("yyyy-MM-dd H:mm", "MMM d, yyyy", with quotes, '\' escapes and "%d")
// or a standard one-letter format ("d", "D", "f", "F", "g", "G", "M", "s", "t", "T", "Y"). An empty
// format is "G" ("1/2/2024 3:04:05 PM"). nullopt for an unknown standard letter, a time-zone field
// (the dates are local and carry no offset) or an unclosed quote.
std::optional<std::string> TryFormatDateTime(DateTime date, std::string_view format);

// "yyyy-MM-dd H:mm", e.g. "2024-03-05 9:07".
std::string FormatDateHourMinute(DateTime date);
// "yyyy-MM-dd HH:mm:ss", e.g. "2024-03-05 09:07:02".
std::string FormatDateHourMinuteSecond(DateTime date);
// "MMM d, yyyy" in en-US, e.g. "Mar 5, 2024".
std::string FormatMonthDayYear(DateTime date);

// A .NET time-span format: standard "c" (also the empty format: "[-][d.]hh:mm:ss[.fffffff]"), "g" and
// "G", or custom ("h\:mm\:ss", "mm\:ss") where every literal must be quoted or escaped. Custom formats
// show the components of the span's absolute value and no sign. nullopt for a malformed format.
std::optional<std::string> TryFormatTimeSpan(TimeSpan span, std::string_view format);

// "h\:mm\:ss": the hours component (days not shown) without padding, e.g. 26 hours is "2:00:00".
std::string FormatTimeSpanHMMSS(TimeSpan span);

}  // namespace platform
