/*
 * Checks the tick arithmetic behind TimeSpan and DateTime, then the conversions built on it. Spans
 * are split into components and pushed past their limits, and dates are built from parts, read
 * back, shifted and converted to and from OLE Automation day numbers. Out-of-range arithmetic is
 * expected to stop at the minimum or maximum, whereas impossible parts and day numbers yield an
 * empty result. The last test replaces the source of DateTime::Now and must put the default back
 * before it compares with the system clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/text/DateTime.h"
#include "tests/platform/text/DateTimeTestSupport.h"

namespace platform {
namespace {

TEST(TimeSpanTest, ComponentsTruncateTowardZero) {
  // 26.5 hours plus 1,234 ms is 1 day, 2 hours, 30 minutes, 1 second and 234 ms. The component
  // getters return those remainders, while the Total getters express the whole span in one unit.
  const TimeSpan span = TimeSpan::FromHours(26.5) + TimeSpan::FromMilliseconds(1234);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 30);
  EXPECT_EQ(span.Seconds(), 1);
  EXPECT_EQ(span.Milliseconds(), 234);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 26.5 * 3600 + 1.234);

  // Each component carries the sign, so -26.5 hours reads as -1 day, -2 hours and -30 minutes, not
  // as -2 days plus a positive rest.
  const TimeSpan negative = -TimeSpan::FromHours(26.5);
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_DOUBLE_EQ(negative.TotalHours(), -26.5);
  EXPECT_DOUBLE_EQ(negative.TotalMilliseconds(), -26.5 * 3'600'000);
}

TEST(TimeSpanTest, FromDoubleRoundsToTicksAndSaturates) {
  // A tick is 100 ns, so 0.1 s is exactly 1,000,000 ticks even though 0.1 has no exact binary
  // form; the result has to be rounded, not cut.
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
  EXPECT_EQ(TimeSpan::FromMilliseconds(1234.5).Ticks(), 12'345'000);
  EXPECT_EQ(TimeSpan::FromDays(-1).Ticks(), -TimeSpan::TicksPerDay);
  // NaN becomes the zero span, while values too large for the tick count stop at the nearer limit.
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
  // The minimum has no positive counterpart, so negating it yields the maximum instead of
  // overflowing.
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
}

TEST(DateTimeTest, PartsRoundTripThroughTicks) {
  EXPECT_EQ(At(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(At(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
  // A millisecond holds 10,000 ticks. The start of the last one therefore lies 9,999 ticks before
  // the largest value.
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);

  const DateTime date = At(2024, 2, 29, 13, 45, 30, 250);
  EXPECT_EQ(date.Year(), 2024);
  EXPECT_EQ(date.Month(), 2);
  EXPECT_EQ(date.Day(), 29);
  EXPECT_EQ(date.Hour(), 13);
  EXPECT_EQ(date.Minute(), 45);
  EXPECT_EQ(date.Second(), 30);
  EXPECT_EQ(date.Millisecond(), 250);
  // January's 31 days plus 29 in February make 60.
  EXPECT_EQ(date.DayOfYear(), 60);
  EXPECT_EQ(date.DayOfWeek(), 4);  // Thursday
  EXPECT_EQ(date.Date(), At(2024, 2, 29));
  EXPECT_EQ(date.TimeOfDay(), TimeSpan::FromTicks(date.Ticks() - At(2024, 2, 29).Ticks()));

  EXPECT_EQ(DateTime().DayOfWeek(), 1);  // 0001-01-01 was a Monday
  EXPECT_EQ(At(2000, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(At(1900, 3, 1).DayOfYear(), 60);  // 1900 was not a leap year
  EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
  EXPECT_EQ(DateTime::MaxValue().Day(), 31);
}

TEST(DateTimeTest, FromPartsRefusesImpossibleDates) {
  // Century years are leap years only when divisible by 400, which is why February 29 is refused
  // for 1900 and accepted for 2000. The later cases step just outside the range of one part at a
  // time.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(2024, 4, 31));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 0));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 60));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 0, -1));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 0, 0, 1000));
}

TEST(DateTimeTest, ArithmeticStaysInRange) {
  const DateTime date = At(2024, 12, 31, 23, 0);
  EXPECT_EQ(date.AddHours(1), At(2025, 1, 1));
  // Going back 365 days reaches January 1 at 23:00, and the remaining half day takes it to 11:00.
  EXPECT_EQ(date.AddDays(-365.5), At(2024, 1, 1, 11, 0));  // 2024 has 366 days
  EXPECT_EQ(date.AddSeconds(90), At(2024, 12, 31, 23, 1, 30));
  EXPECT_EQ(date + TimeSpan::FromMinutes(30), At(2024, 12, 31, 23, 30));
  EXPECT_EQ(date - TimeSpan::FromDays(1), At(2024, 12, 30, 23, 0));
  EXPECT_EQ(At(2025, 1, 1) - date, TimeSpan::FromHours(1));
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().Add(TimeSpan::MinValue()), DateTime::MinValue());
}

TEST(DateTimeTest, OleAutomationDatesConvertBothWays) {
  struct Case {
    double oaDate;
    DateTime date;
  };
  // The whole part counts days from 1899-12-30 and the fraction is the time of day, added forward
  // even for negative values. So -1.25 means one day back, to December 29, and then a quarter day
  // on, to 06:00.
  const Case cases[] = {
      {0.0, At(1899, 12, 30)},
      {1.5, At(1899, 12, 31, 12)},
      {36526.0, At(2000, 1, 1)},
      {45356.75, At(2024, 3, 5, 18)},
      {-1.25, At(1899, 12, 29, 6)},  // before the epoch the fraction still
                                     // counts forward
      {-0.5, At(1899, 12, 30, 12)},
      {-657434.0, At(100, 1, 1)},
      {2958465.0, At(9999, 12, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::FromOADate(c.oaDate), c.date) << c.oaDate;
    // Both -0.5 and 0.5 stand for noon on the epoch day, so the sign can't be recovered on the way
    // back.
    if (c.oaDate != -0.5) {
      EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oaDate) << c.oaDate;
    }
  }
  // Rounded to the millisecond.
  EXPECT_EQ(DateTime::FromOADate(1.0 / 86'400'000 * 0.6), At(1899, 12, 30, 0, 0, 0, 1));
  // The missing 0.0000001 day is 8.64 ms, which puts the time at 23:59:59.99136 and rounds to 991
  // ms.
  EXPECT_EQ(DateTime::FromOADate(2958465.9999999), At(9999, 12, 31, 23, 59, 59, 991));
}

TEST(DateTimeTest, OleAutomationDatesOutsideTheRangeAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  // The first and third values lie one whole day beyond the last and first dates accepted in the
  // table above.
  for (const double days : {2958466.0, 1e10, -657435.0, -1e10, std::nan(""), inf, -inf}) {
    EXPECT_FALSE(DateTime::FromOADate(days)) << days;
  }
  // The default date maps to 0.0 instead of a large negative day count.
  EXPECT_EQ(DateTime().ToOADate(), 0.0);
  EXPECT_DOUBLE_EQ(DateTime::FromTicks(TimeSpan::TicksPerHour * 6).ToOADate(), 0.25);  // time of day only
  // Before the year 100 there is no OLE date: the value lies where FromOADate refuses it.
  EXPECT_FALSE(DateTime::FromOADate(At(50, 6, 1).ToOADate()));
}

TEST(DateTimeTest, NowComesFromTheInjectedClock) {
  const DateTime fixed = At(2024, 3, 5, 9, 7, 2);
  SetNowSource([fixed] { return fixed; });
  EXPECT_EQ(DateTime::Now(), fixed);
  // Without this reset, Now would keep returning the fixed date and the comparison below would
  // fail.
  SetNowSource({});

  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm counts years from 1900 and months from 0. Its seconds may reach 60 for a leap second,
  // hence the cap at 59.
  const DateTime expected = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59));
  // The clock is read twice, so the two values may differ a little; Duration lets the check ignore
  // which is later.
  EXPECT_LT((DateTime::Now() - expected).Duration(), TimeSpan::FromSeconds(5));
}

}  // namespace
}  // namespace platform
