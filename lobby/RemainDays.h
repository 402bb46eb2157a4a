#pragma once

#include <cstdint>
#include <string>

#include "platform/text/DateTime.h"

// The UI text rows of the days left on mail and payout lines.
inline constexpr int32_t kRemainDayRow = 88;   // "{0} day"
inline constexpr int32_t kRemainDaysRow = 89;  // "{0} days"

// The whole days left until `remainTime`: the day component of the span from now, truncated toward
// zero.
int32_t RemainDays(platform::DateTime remainTime, platform::DateTime now);
// The "{0} days" row when more than one day is left, else the "{0} day" row, in the current language;
// the English text while the rows are not loaded.
std::string RemainDaysText(int32_t days);
