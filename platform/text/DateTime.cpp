/*
 * Turns 100-ns tick counts into calendar dates, clock components and OLE Automation dates, and
 * back. Spans built from a double all pass through FromScaled, and the DateTime Add methods end in
 * Add, which saturates the sum and then clamps it to the valid date range. FromParts and SplitDate
 * are inverse conversions between calendar fields and a day count, sharing the cumulative month
 * tables. The only mutable state is the replaceable clock behind Now, which is read and written
 * under one mutex.
 */
#include "platform/text/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// A 400-year period has one day more than four 100-year periods, because only its last century
// year is a leap year. SplitDate has to correct for that extra day.
constexpr int64_t kDaysPer400Years = 146'097, kDaysPer100Years = 36'524, kDaysPer4Years = 1'461;
constexpr int64_t kMillisPerDay = 86'400'000;
// 1899-12-30, the OLE Automation epoch, in days and ticks since 0001-01-01.
constexpr int64_t kDaysTo1899 = 693'593;
constexpr int64_t kOleEpochTicks = kDaysTo1899 * TimeSpan::TicksPerDay;
// 0100-01-01, the first day that has an OLE Automation date.
constexpr int64_t kOleMinTicks = (kDaysPer100Years - 365) * TimeSpan::TicksPerDay;
// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days before each month, indexed by month - 1. The 13th entry is the length of the year, so entry
// [month] is always the end of that month, December included.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

struct DateParts {
  int year;
  int month;
  int day;
  int dayOfYear;  // 0-based
};

// Peels off 400-, 100-, 4- and 1-year periods, then looks up the month. Day 738,949 is 5 periods
// of 400 years, 0 of 100, 5 of 4 and 3 years with 64 days left: year 2000 + 20 + 3 + 1 = 2024, and
// 64 lies between 60 and 91, so March, day 64 - 60 + 1 = 5. Ticks must not be negative.
DateParts SplitDate(int64_t ticks) {
  int64_t days = ticks / TimeSpan::TicksPerDay;
  const int64_t periods400 = days / kDaysPer400Years;
  days -= periods400 * kDaysPer400Years;
  int64_t periods100 = days / kDaysPer100Years;
  // Day 146,096 of the period divides to 4 whole centuries; without the cap, 2000-12-31 would come
  // out as 2001-01-01.
  if (periods100 == 4) periods100 = 3;  // the last day of a 400-year period
  days -= periods100 * kDaysPer100Years;
  const int64_t periods4 = days / kDaysPer4Years;
  days -= periods4 * kDaysPer4Years;
  int64_t years = days / 365;
  // The same correction for day 1,460 of a 4-year period, which is December 31 of its leap year.
  if (years == 4) years = 3;  // the last day of a leap year
  days -= years * 365;

  DateParts parts{};
  parts.year = static_cast<int>(periods400 * 400 + periods100 * 100 + periods4 * 4 + years + 1);
  parts.dayOfYear = static_cast<int>(days);
  const auto& toMonth = DaysToMonth(parts.year);
  int month = 1;
  while (parts.dayOfYear >= toMonth[static_cast<std::size_t>(month)]) ++month;
  parts.month = month;
  parts.day = parts.dayOfYear - toMonth[static_cast<std::size_t>(month - 1)] + 1;
  return parts;
}

int64_t ClampTicks(int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

// A sum can overflow only when both operands have the same sign, so the sign of b tells which
// limit was passed.
int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

// Halves round away from zero. The range is tested before the cast because converting an
// out-of-range double to int64_t is undefined behavior.
TimeSpan FromScaled(double value, int64_t ticksPerUnit) {
  if (std::isnan(value)) return TimeSpan();
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is the first double beyond the int64 range.
  if (ticks >= 9'223'372'036'854'775'808.0) return TimeSpan::MaxValue();
  if (ticks <= -9'223'372'036'854'775'808.0) return TimeSpan::MinValue();
  return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

DateTime SystemLocalNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the number of seconds east of UTC, with daylight saving included when it is in
  // effect.
  const int64_t offsetTicks = int64_t{local.tm_gmtoff} * TimeSpan::TicksPerSecond;
  return DateTime::FromTicks(ClampTicks(kUnixEpochTicks + sinceEpoch.count() / 100 + offsetTicks));
}

std::mutex& NowSourceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hold NowSourceMutex while using the returned reference. An empty function means the system
// clock.
NowSource& CurrentNowSource() {
  static NowSource source;
  return source;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
  return FromScaled(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromScaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromScaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromScaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromScaled(milliseconds, TicksPerMillisecond);
}

int32_t TimeSpan::Days() const {
  return static_cast<int32_t>(ticks_ / TicksPerDay);
}
int32_t TimeSpan::Hours() const {
  // Division and remainder both truncate toward zero, so the sign carries into each component: -90
  // minutes gives Hours -1 and Minutes -30.
  return static_cast<int32_t>(ticks_ / TicksPerHour % 24);
}
int32_t TimeSpan::Minutes() const {
  return static_cast<int32_t>(ticks_ / TicksPerMinute % 60);
}
int32_t TimeSpan::Seconds() const {
  return static_cast<int32_t>(ticks_ / TicksPerSecond % 60);
}
int32_t TimeSpan::Milliseconds() const {
  return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000);
}

// The totals divide as doubles to keep the fraction, so 36 hours is 1.5 days.
double TimeSpan::TotalDays() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerDay);
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerHour);
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond);
}
double TimeSpan::TotalMilliseconds() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
  return ticks_ < 0 ? -*this : *this;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  return TimeSpan(SaturatedAdd(a.ticks_, b.ticks_));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
    // Subtracting a negative value can only overflow upward, and subtracting a positive one only
    // downward.
    return b.ticks_ < 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
  }
  return TimeSpan(difference);
}

// INT64_MIN has no positive counterpart in int64_t, so negating it directly would overflow.
TimeSpan TimeSpan::operator-() const {
  return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_);
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Subtracts neighboring table entries: February 2024 is 60 - 31 = 29. FromParts relies on the 0 to
// reject a bad year or month before it indexes the table.
int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const auto& toMonth = DaysToMonth(year);
  return toMonth[static_cast<std::size_t>(month)] - toMonth[static_cast<std::size_t>(month - 1)];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  const int daysInMonth = DaysInMonth(year, month);
  if (daysInMonth == 0 || day < 1 || day > daysInMonth) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  const int64_t y = year - 1;
  // Whole years before this one, their leap days, then the days within the year. For 2024-03-05:
  // 738,395 + 505 - 20 + 5 + 60 + 5 - 1 = 738,949.
  const int64_t days =
      y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[static_cast<std::size_t>(month - 1)] + day - 1;
  const int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                        millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks);
}

std::optional<DateTime> DateTime::FromOADate(double days) {
  // NaN needs its own test because both comparisons are false for it.
  if (std::isnan(days) || days >= 2'958'466.0 || days <= -657'435.0) return std::nullopt;
  // Adding half a millisecond away from zero makes the truncating cast round to nearest. For -1.25
  // this gives -108,000,000; the step below adds back twice the 21,600,000 fraction, leaving
  // -64,800,000, which is 18 hours before the epoch.
  auto millis = static_cast<int64_t>(days * static_cast<double>(kMillisPerDay) + (days >= 0 ? 0.5 : -0.5));
  // Before the epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
  if (millis < 0) millis -= (millis % kMillisPerDay) * 2;
  millis += kOleEpochTicks / TimeSpan::TicksPerMillisecond;
  // Rounding can carry a value just under the upper bound into the year 10000, so the result is
  // checked again.
  if (millis < 0 || millis > MaxTicks / TimeSpan::TicksPerMillisecond) return std::nullopt;
  return DateTime(millis * TimeSpan::TicksPerMillisecond);
}

double DateTime::ToOADate() const {
  if (ticks_ == 0) return 0.0;
  int64_t ticks = ticks_;
  if (ticks < TimeSpan::TicksPerDay) ticks += kOleEpochTicks;  // a bare time of day
  int64_t millis = (ticks - kOleEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (millis < 0) {
    const int64_t fraction = millis % kMillisPerDay;
    // Reverses the mirroring in FromOADate: 1899-12-29 06:00 is -64,800,000 ms, and subtracting 2
    // * 21,600,000 gives -108,000,000, or -1.25 days.
    if (fraction != 0) millis -= (kMillisPerDay + fraction) * 2;
  }
  if (ticks < kOleMinTicks) {
    // No OLE date exists; keep the result below the accepted range.
    return std::min(static_cast<double>(millis) / static_cast<double>(kMillisPerDay), -657'435.0);
  }
  return static_cast<double>(millis) / static_cast<double>(kMillisPerDay);
}

// Copies the source under the lock but calls it after release, so a source may itself call
// SetNowSource without deadlocking.
DateTime DateTime::Now() {
  NowSource source;
  {
    std::lock_guard lock(NowSourceMutex());
    source = CurrentNowSource();
  }
  return source ? source() : SystemLocalNow();
}

// A Now call that has already copied the previous source may still run it after this returns.
void SetNowSource(NowSource source) {
  std::lock_guard lock(NowSourceMutex());
  CurrentNowSource() = std::move(source);
}

int32_t DateTime::Year() const {
  return SplitDate(ticks_).year;
}
int32_t DateTime::Month() const {
  return SplitDate(ticks_).month;
}
int32_t DateTime::Day() const {
  return SplitDate(ticks_).day;
}
int32_t DateTime::DayOfYear() const {
  return SplitDate(ticks_).dayOfYear + 1;
}
int32_t DateTime::Hour() const {
  return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int32_t DateTime::Minute() const {
  return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int32_t DateTime::Second() const {
  return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int32_t DateTime::Millisecond() const {
  return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int32_t DateTime::DayOfWeek() const {
  // Day 0 must give 1 for Monday, hence the + 1. Day 738,949 (2024-03-05) gives 738,950 % 7 = 2, a
  // Tuesday.
  return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay);
}
TimeSpan DateTime::TimeOfDay() const {
  return TimeSpan::FromTicks(ticks_ % TimeSpan::TicksPerDay);
}

// Saturating first keeps an extreme span from wrapping around to the wrong end before the clamp.
DateTime DateTime::Add(TimeSpan span) const {
  return DateTime(ClampTicks(SaturatedAdd(ticks_, span.Ticks())));
}
// Fractions count, so 0.5 adds 12 hours. NaN becomes a zero span and leaves the date unchanged,
// while an infinity ends at the first or last valid tick.
DateTime DateTime::AddDays(double days) const {
  return Add(TimeSpan::FromDays(days));
}
DateTime DateTime::AddHours(double hours) const {
  return Add(TimeSpan::FromHours(hours));
}
DateTime DateTime::AddMinutes(double minutes) const {
  return Add(TimeSpan::FromMinutes(minutes));
}
DateTime DateTime::AddSeconds(double seconds) const {
  return Add(TimeSpan::FromSeconds(seconds));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return Add(TimeSpan::FromMilliseconds(milliseconds));
}

}  // namespace platform
