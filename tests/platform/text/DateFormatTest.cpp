/*
 * Pins the text produced by the date and time-span formatters, using dates built by At and spans
 * built from the TimeSpan factories. The fixed helpers are compared with literal output, and the
 * pattern-driven functions run through tables of format and expected text. Those functions return
 * an optional: a pattern they can't accept gives nullopt, not partial text. An empty optional also
 * compares unequal to a string, so a refused pattern fails the table checks as well.
 */
#include <gtest/gtest.h>

#include "platform/text/DateFormat.h"
#include "tests/platform/text/DateTimeTestSupport.h"

namespace platform {
namespace {

TEST(DateFormatTest, FixedGameFormats) {
  const DateTime morning = At(2024, 3, 5, 9, 7, 2);
  // The hour is unpadded here but padded once seconds are shown, so 9:07 and 09:07:02 come from
  // the same moment. Midnight accordingly gives 0:00 below.
  EXPECT_EQ(FormatDateHourMinute(morning), "2024-03-05 9:07");
  EXPECT_EQ(FormatDateHourMinuteSecond(morning), "2024-03-05 09:07:02");
  EXPECT_EQ(FormatMonthDayYear(morning), "Mar 5, 2024");

  const DateTime evening = At(2023, 12, 31, 23, 59, 59);
  EXPECT_EQ(FormatDateHourMinute(evening), "2023-12-31 23:59");
  EXPECT_EQ(FormatDateHourMinuteSecond(evening), "2023-12-31 23:59:59");
  EXPECT_EQ(FormatMonthDayYear(evening), "Dec 31, 2023");
  EXPECT_EQ(FormatDateHourMinute(At(2024, 1, 1)), "2024-01-01 0:00");
}

TEST(DateFormatTest, MonthNamesInEnglish) {
  const char* abbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Day 10 exists in each month and has two digits, so the expected text differs only in the month
  // name.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(TryFormatDateTime(At(2024, month, 10), "MMM d, yyyy"),
              std::string(abbreviations[month - 1]) + " 10, 2024");
  }
  EXPECT_EQ(TryFormatDateTime(At(2024, 9, 1), "MMMM"), "September");
  EXPECT_EQ(TryFormatDateTime(At(2024, 3, 5), "ddd dddd"), "Tue Tuesday");
}

TEST(DateFormatTest, CustomAndStandardPatterns) {
  struct Case {
    DateTime date;
    const char* format;
    const char* expected;
  };
  // A lone letter selects a standard pattern, so "d" gives 3/5/2024. The percent sign turns the
  // same letter into a custom field, and "%d" gives just the day, 5.
  const Case cases[] = {
      {At(2024, 3, 5, 9, 7, 2), "", "3/5/2024 9:07:02 AM"},
      {At(2024, 3, 5, 0, 0, 0), "G", "3/5/2024 12:00:00 AM"},
      {At(2024, 3, 5, 13, 0, 0), "t", "1:00 PM"},
      {At(2024, 3, 5), "d", "3/5/2024"},
      {At(2024, 3, 5), "D", "Tuesday, March 5, 2024"},
      {At(2024, 3, 5, 9, 7, 2), "s", "2024-03-05T09:07:02"},
      {At(2024, 3, 5), "%d", "5"},
      {At(2024, 3, 5), "yy/MM/dd", "24/03/05"},
      {At(5, 1, 1), "yyyy y", "0005 5"},
      {At(2024, 3, 5, 9, 7, 2, 7), "HH:mm:ss.fff", "09:07:02.007"},
      {At(2024, 3, 5, 9, 7, 2), "ss.FFF", "02"},  // a zero "F" fraction takes its point too
      {At(2024, 3, 5, 21, 7, 2), "hh:mm tt", "09:07 PM"},
      {At(2024, 3, 5), "'Day' d \\o\\f MMMM", "Day 5 of March"},
  };
  for (const auto& c : cases) EXPECT_EQ(TryFormatDateTime(c.date, c.format), c.expected) << c.format;
}

TEST(DateFormatTest, RefusesMalformedDateFormats) {
  const DateTime date = At(2024, 3, 5);
  // Eight "f" letters ask for one digit more than a tick holds, since a second has 10,000,000
  // ticks. The quote, backslash and percent cases each end before the pattern is complete.
  for (const char* format : {"Q", "'open", "yyyy\\", "K", "zz", "ffffffff", "%"}) {
    EXPECT_EQ(TryFormatDateTime(date, format), std::nullopt) << format;
  }
}

TEST(TimeSpanFormatTest, HoursMinutesSecondsDropsDays) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  // Hours are the component left after whole days, so 26 hours print as 2:00:00. Fractions are cut
  // rather than rounded: 59.9 seconds stay at 0:00:59.
  const Case cases[] = {
      {TimeSpan::FromHours(26), "2:00:00"},
      {TimeSpan(), "0:00:00"},
      {TimeSpan::FromSeconds(3723), "1:02:03"},
      {TimeSpan::FromSeconds(59.9), "0:00:59"},
      {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "23:59:59"},
      {-TimeSpan::FromMinutes(90), "1:30:00"},  // no sign in custom formats
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTimeSpanHMMSS(c.span), c.expected);
    EXPECT_EQ(TryFormatTimeSpan(c.span, "h\\:mm\\:ss"), c.expected);
  }
}

TEST(TimeSpanFormatTest, StandardAndOtherCustomFormats) {
  // 7384.5 seconds are 2 hours (7200), 3 minutes (180) and 4.5 seconds, so each component has a
  // different value and a mixed-up field shows.
  const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromSeconds(7384.5);  // 1.02:03:04.5
  EXPECT_EQ(TryFormatTimeSpan(span, ""), "1.02:03:04.5000000");
  EXPECT_EQ(TryFormatTimeSpan(span, "c"), "1.02:03:04.5000000");
  EXPECT_EQ(TryFormatTimeSpan(span, "g"), "1:2:03:04.5");
  EXPECT_EQ(TryFormatTimeSpan(span, "G"), "1:02:03:04.5000000");
  EXPECT_EQ(TryFormatTimeSpan(-TimeSpan::FromSeconds(5), "c"), "-00:00:05");
  EXPECT_EQ(TryFormatTimeSpan(TimeSpan::FromSeconds(3723), "g"), "1:02:03");
  EXPECT_EQ(TryFormatTimeSpan(span, "mm\\:ss"), "03:04");
  EXPECT_EQ(TryFormatTimeSpan(span, "dd\\.hh"), "01.02");
  EXPECT_EQ(TryFormatTimeSpan(span, "ss\\.ff"), "04.50");
  EXPECT_EQ(TryFormatTimeSpan(span, "'left: 'm"), "left: 3");
}

TEST(TimeSpanFormatTest, RefusesUnescapedLiteralsAndLongFields) {
  // A colon needs a backslash in a span pattern: "h:mm" is refused here, while the escaped form is
  // accepted in the tests above.
  for (const char* format : {"h:mm", "hhh", "mmm", "fffffffff", "'open", "h\\", "x"}) {
    EXPECT_EQ(TryFormatTimeSpan(TimeSpan::FromHours(1), format), std::nullopt) << format;
  }
}

}  // namespace
}  // namespace platform
