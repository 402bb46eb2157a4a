/*
 * Gives the date tests readable failure messages and a short way to build dates. GoogleTest finds
 * PrintTo by argument-dependent lookup, so the overloads must stay in the namespace of the types.
 */
#pragma once

#include <ostream>

#include "platform/text/DateTime.h"

namespace platform {

// Readable failures for the date types.
inline void PrintTo(const DateTime& date, std::ostream* out) {
  *out << date.Year() << '-' << date.Month() << '-' << date.Day() << ' ' << date.Hour() << ':'
       << date.Minute() << ':' << date.Second() << '.' << date.Millisecond() << " (" << date.Ticks()
       << " ticks)";
}
inline void PrintTo(const TimeSpan& span, std::ostream* out) {
  *out << span.Ticks() << " ticks";
}

inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int millisecond = 0) {
  // The parts must form a real date, because the result is dereferenced unchecked.
  return *DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
}

}  // namespace platform
