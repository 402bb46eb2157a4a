#pragma once

#include "platform/text/DateTime.h"

// Stores the local date-time of an OLE Automation date from the server. A date outside the range (or
// NaN) is ignored: target keeps its value.
inline void AssignOADate(platform::DateTime& target, double oaDate) {
  if (auto date = platform::DateTime::FromOADate(oaDate)) target = *date;
}
