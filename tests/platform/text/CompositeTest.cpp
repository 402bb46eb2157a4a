/*
 * Checks the formatter that fills numbered items in a text from typed arguments. An item may carry
 * a width and a format, and the argument's type decides which formats it takes. An item that can't
 * be filled comes out as it was written, so a bad format text shows up in the result and doesn't
 * raise an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/Composite.h"
#include "tests/platform/text/DateTimeTestSupport.h"

namespace platform {
namespace {

TEST(CompositeTest, FillsItemsFromTypedArguments) {
  const int64_t gold = 1234567;
  const int32_t dia = 5000;
  EXPECT_EQ(Format("{0:n0}", gold), "1,234,567");
  EXPECT_EQ(Format("{0:n0} / {1:n0}", gold, dia), "1,234,567 / 5,000");
  EXPECT_EQ(Format("{0:00}:{1:00}", 5, 7), "05:07");
  EXPECT_EQ(Format("{0:00}:{1:00}.{2:000}", 1, 2, 3), "01:02.003");
  EXPECT_EQ(Format("{0} x {1}", 2.5f, int64_t{100}), "2.5 x 100");
  // 2.25 is exact in binary, so this is a true tie and shows that halves round away from zero.
  EXPECT_EQ(Format("{0:F1}", 2.25f), "2.3");
  EXPECT_EQ(Format("{0:P}", 0.125f), "12.50%");
  EXPECT_EQ(Format("{0:0.0}%", 12.5), "12.5%");
  EXPECT_EQ(Format("{0} days", 3), "3 days");
  EXPECT_EQ(Format("No.{0}", short{7}), "No.7");
  EXPECT_EQ(Format("{0}/{1}", "folder", std::string("name")), "folder/name");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(Format("{0}", UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(Format("{0:yyyy-MM-dd H:mm}", At(2024, 3, 5, 9, 7)), "2024-03-05 9:07");
  // 26 hours are 1 day and 2 hours, and h shows just the hours within the day.
  EXPECT_EQ(Format("{0:h\\:mm\\:ss}", TimeSpan::FromHours(26)), "2:00:00");
  EXPECT_EQ(Format("{0}", TimeSpan::FromSeconds(65)), "00:01:05");
  EXPECT_EQ(Format("plain text"), "plain text");
}

TEST(CompositeTest, AlignmentPadsInCharacters) {
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  // The format is applied first and gives 07, which is then padded to three characters.
  EXPECT_EQ(Format("[{0,3:00}]", 7), "[ 07]");
  EXPECT_EQ(Format("[{0,4}]", "\xC3\xA9"), "[   \xC3\xA9]");  // one character, two bytes
  // The width is a minimum: longer text is not cut.
  EXPECT_EQ(Format("[{0,1}]", 1234), "[1234]");
}

TEST(CompositeTest, BracesEscape) {
  EXPECT_EQ(Format("{{0}}", 5), "{0}");
  // The outer pairs become single braces and the item between them is filled as usual.
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
}

TEST(CompositeTest, ItemsThatCannotBeFilledStayAsWritten) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"{1}", "{1}"},  // no such argument
      {"{0} and {3:n0}", "9 and {3:n0}"},
      {"{0:D}", "{0:D}"},  // D does not take a double... here an int, so see below
      {"{x}", "{x}"},
      {"{0", "{0"},
      {"{", "{"},
      {"}", "}"},
      {"a}b", "a}b"},
      {"{-1}", "{-1}"},
      {"{ 0}", "{ 0}"},
      {"{0,}", "{0,}"},
      {"{0,x}", "{0,x}"},
      {"{0:{}", "{0:{}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0,1000000}", "{0,1000000}"},  // padding this wide is refused
  };
  for (const auto& c : cases) {
    // An integer does accept D, so for this row the expected text in the table is replaced by 9.
    // The double below is the one that refuses it.
    const std::string expected = std::string(c.format) == "{0:D}" ? "9" : c.expected;
    EXPECT_EQ(Format(c.format, 9), expected) << c.format;
  }
  EXPECT_EQ(Format("{0:D}", 9.5), "{0:D}");
  // The colon has to be escaped in a time span format, as in the test above; left bare, it makes
  // the item unusable.
  EXPECT_EQ(Format("{0:h:mm}", TimeSpan::FromHours(1)), "{0:h:mm}");
  EXPECT_EQ(Format("{0}"), "{0}");
  // A space after the index is accepted, while the one before it in the table is not.
  EXPECT_EQ(Format("{0 }", 1), "1");
}

}  // namespace
}  // namespace platform
