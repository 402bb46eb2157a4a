#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// A signed duration in 100-ns ticks. Arithmetic saturates at the int64 range instead of overflowing.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000, TicksPerSecond = 10'000'000,
                           TicksPerMinute = 600'000'000, TicksPerHour = 36'000'000'000,
                           TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  // Rounded to the nearest tick; saturated outside the range; NaN gives zero.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr int64_t Ticks() const { return ticks_; }

  // Components, each truncated toward zero and carrying the sign of the whole span.
  int32_t Days() const;
  int32_t Hours() const;
  int32_t Minutes() const;
  int32_t Seconds() const;
  int32_t Milliseconds() const;

  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  TimeSpan Duration() const;  // absolute value (saturated for MinValue)

  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

 private:
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

// A local date and time: 100-ns ticks since 0001-01-01 00:00 in the proleptic Gregorian calendar,
// valid from 0001-01-01 to 9999-12-31 23:59:59.9999999. Results of arithmetic are clamped to that range.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

  constexpr DateTime() = default;  // 0001-01-01
  static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

  // nullopt when any part is out of range (year 1..9999, a real day of the month, 24-hour clock).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);

  // OLE Automation date: days since 1899-12-30, the fraction being the time of day (for negative
  // values the fraction still counts forward from midnight). Rounded to the millisecond.
  // nullopt for NaN and outside the open range (-657435, 2958466).
  static std::optional<DateTime> FromOADate(double days);
  // 0 for MinValue; a time-only value (under one day) counts from 1899-12-30. Dates before the year
  // 100 have no OLE date: they give a value below the range that FromOADate refuses.
  double ToOADate() const;

  // The local time from the clock set with SetNowSource, else the system's local clock.
  static DateTime Now();

  constexpr int64_t Ticks() const { return ticks_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  int32_t Millisecond() const;
  int32_t DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int32_t DayOfYear() const;  // 1-based
  DateTime Date() const;      // midnight of the same day
  TimeSpan TimeOfDay() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for an invalid year or month

  friend constexpr bool operator==(DateTime, DateTime) = default;
  friend constexpr auto operator<=>(DateTime, DateTime) = default;
  friend DateTime operator+(DateTime date, TimeSpan span) { return date.Add(span); }
  friend DateTime operator-(DateTime date, TimeSpan span) { return date.Add(-span); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks_ - b.ticks_); }

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

// The clock behind DateTime::Now(); tests replace it and restore it.
using NowSource = std::function<DateTime()>;
void SetNowSource(NowSource source);  // an empty function restores the system's local clock

}  // namespace platform
