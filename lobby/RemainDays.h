#pragma once

#include <cstdint>
#include <string>

#include "platform/text/DateTime.h"

// The whole days left until `remainTime`: the day component of the span from now, truncated toward
// zero.
int32_t RemainDays(platform::DateTime remainTime, platform::DateTime now);
// "{0} days" when more than one day is left, else "{0} day".
std::string RemainDaysText(int32_t days);
