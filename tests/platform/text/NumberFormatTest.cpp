/*
 * Pins how integers, doubles and floats turn into text under standard and custom numeric formats.
 * Each table pairs a value and a format with the exact output, and the short helpers are checked
 * beside the general function. The central distinction is rounding: fixed and percent formats work
 * from the exact binary value, while custom formats first reduce it to 15 significant digits. Both
 * then round halves away from zero. Formats that the type doesn't take give nullopt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/NumberFormat.h"

namespace platform {
namespace {

// Holds the value as a 64-bit integer, so the table exercises the integer overload even for small
// numbers such as 5 with "F1".
struct IntegerCase {
  int64_t value;
  const char* format;
  const char* expected;
};

TEST(NumberFormatTest, FormatsIntegers) {
  // INT64_MIN is included because its magnitude is one more than INT64_MAX and can't be obtained
  // by plain negation. Zero padding counts digits and not the sign, so -5 with "00" gives -05.
  const IntegerCase cases[] = {
      {0, "n0", "0"},
      {999, "n0", "999"},
      {1000, "n0", "1,000"},
      {-1234567, "n0", "-1,234,567"},
      {2147483647, "N0", "2,147,483,647"},
      {INT64_MAX, "n0", "9,223,372,036,854,775,807"},
      {INT64_MIN, "n0", "-9,223,372,036,854,775,808"},
      {5, "00", "05"},
      {-5, "00", "-05"},
      {0, "00", "00"},
      {123, "00", "123"},
      {7, "000", "007"},
      {5, "0.0", "5.0"},
      {5, "F1", "5.0"},
      {1234, "N2", "1,234.00"},
      {1, "P0", "100%"},
      {7, "D3", "007"},
      {-7, "D", "-7"},
      {42, "", "42"},
      {42, "G", "42"},
      {1234, "E2", "1.23E+003"},
      {1235, "E2", "1.24E+003"},  // halves away from zero
      {-1234567, "#,##0", "-1,234,567"},
  };
  // A refused format gives an empty optional, which is unequal to any expected text, the empty
  // string included.
  for (const auto& c : cases) {
    EXPECT_EQ(TryFormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  EXPECT_EQ(FormatN0(-1000), "-1,000");
  EXPECT_EQ(FormatZeroPadded(9, 2), "09");
  EXPECT_EQ(FormatZeroPadded(-9, 3), "-009");
}

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormatTest, FixedFormatsRoundTheExactValueHalfAwayFromZero) {
  // Only values that binary can hold exactly, such as 2.25 or 0.625, are true ties. Others fall to
  // whichever side their stored value lies on, which is why 0.15 goes down and 2.35 goes up.
  // Rounding may also add a digit: 99.95 becomes 100.0.
  const DoubleCase cases[] = {
      {2.25, "F1", "2.3"},    // exact tie: away from zero
      {-2.25, "F1", "-2.3"},  // and so for negatives
      {2.75, "F1", "2.8"},
      {0.15, "F1", "0.1"},  // really 0.1499999...
      {2.35, "F1", "2.4"},  // really 2.3500000000000000888
      {99.95, "F1", "100.0"},
      {0.0, "F1", "0.0"},
      {-0.04, "F1", "0.0"},  // rounds to zero: no minus sign
      {12.0, "F1", "12.0"},
      {0.625, "F2", "0.63"},  // half to even would give 0.62
      {0.125, "F2", "0.13"},
      {0.5, "F0", "1"},
      {1.5, "F0", "2"},
      {2.5, "F0", "3"},
      {1e20, "F1", "100000000000000000000.0"},
      {1234.565, "N2", "1,234.57"},  // really 1234.56500000000005
      {-1234567.5, "N0", "-1,234,568"},
      {1234.5, "F", "1234.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryFormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  EXPECT_EQ(FormatF1(2.25), "2.3");
  EXPECT_EQ(FormatFixed(1.005, 2), "1.00");  // really 1.00499999...
  EXPECT_EQ(FormatN(1234567.891, 2), "1,234,567.89");
  // A float is formatted from its own exact value: 1.15f is 1.1499999762.
  EXPECT_EQ(TryFormatNumber(1.15f, "F1"), "1.1");
  // 2.25 is exact in a float too, so this is a real tie and goes away from zero, unlike 1.15f
  // above.
  EXPECT_EQ(TryFormatNumber(2.25f, "F1"), "2.3");
}

TEST(NumberFormatTest, PercentMultipliesTheDecimalDigitsByHundred) {
  // The factor of 100 moves the decimal point and must add no rounding of its own. 0.285 is stored
  // slightly low, so it stays below 28.5 and gives 28%, while 0.125 is exactly 12.5 and gives 13%.
  const DoubleCase cases[] = {
      {0.125, "P", "12.50%"},   {0.125, "P1", "12.5%"},     {0.125, "P0", "13%"},  // exact tie
      {0.0, "P0", "0%"},        {1.0, "P0", "100%"},        {0.5, "P", "50.00%"},
      {-0.125, "P", "-12.50%"}, {12.345, "P", "1,234.50%"}, {0.285, "P0", "28%"},  // 0.28499999...
      {0.994, "P0", "99%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryFormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  EXPECT_EQ(FormatPercent(0.3f), "30.00%");
  EXPECT_EQ(FormatPercent(0.125, 0), "13%");
  EXPECT_EQ(TryFormatNumber(0.456f, "P"), "45.60%");
}

TEST(NumberFormatTest, GeneralFormatIsShortestRoundTrip) {
  // With no precision given, the output has just enough digits to read back as the same double;
  // 0.1 + 0.2 needs 17 of them. The table also fixes where exponents begin: 0.0001 and 1e14 are
  // written out, 0.00001 and 1e15 are not.
  const DoubleCase cases[] = {
      {0.99, "", "0.99"},
      {10.0, "", "10"},
      {0.0, "", "0"},
      {-1.5, "", "-1.5"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {1e14, "", "100000000000000"},
      {1e15, "", "1E+15"},
      {1.5e300, "", "1.5E+300"},
      {std::numeric_limits<double>::max(), "R", "1.7976931348623157E+308"},
      {1.23456789, "G7", "1.234568"},
      {12345678.0, "G7", "1.234568E+07"},
      {0.00001, "g", "1e-05"},
      {1234.5678, "E", "1.234568E+003"},
      {0.0, "E", "0.000000E+000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryFormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  // Floats need their own shortest form: widened to double first, 0.1f would show digits such as
  // 0.10000000149.
  EXPECT_EQ(FormatGeneral(0.99f), "0.99");
  EXPECT_EQ(FormatGeneral(10.0f), "10");
  EXPECT_EQ(FormatGeneral(0.1f), "0.1");
  // 1e7f has a single significant digit and switches to an exponent, whereas 16777216 needs all
  // eight of its digits and is written out.
  EXPECT_EQ(FormatGeneral(1e7f), "1E+07");
  EXPECT_EQ(FormatGeneral(16777216.0f), "16777216");
  EXPECT_EQ(FormatGeneral(1e-5f), "1E-05");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<float>::max()), "3.4028235E+38");
  EXPECT_EQ(FormatGeneral(std::nan("")), "NaN");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-\u221E");
}

TEST(NumberFormatTest, CustomFormatsRoundFifteenDigitsHalfAwayFromZero) {
  // At 15 digits 1.005 is an exact half again and rounds up to 1.01, where FormatFixed above gives
  // 1.00. Each comma at the end of the digits divides by a thousand, so "0,," turns 1,234,567,890
  // into 1234.56789 and then 1235. A "#" prints no digit for a zero, which leaves 0.0 empty under
  // "#.##".
  const DoubleCase cases[] = {
      {12.5, "0.0", "12.5"},
      {2.25, "0.0", "2.3"},
      {0.15, "0.0", "0.2"},  // custom formats round the 15-digit form, not the exact value
      {1.005, "0.00", "1.01"},
      {-0.04, "0.0", "0.0"},
      {12.0, "0.0", "12.0"},
      {5.5, "00", "06"},
      {4.5, "00", "05"},
      {1234567.891, "#,##0.##", "1,234,567.89"},
      {0.5, "#,##0.##", "0.5"},
      {0.5, "#.##", ".5"},
      {0.0, "#.##", ""},
      {0.125, "0.0%", "12.5%"},
      {1234567890.0, "0,,", "1235"},
      {5.0, "\\#0", "#5"},
      {5.0, "'No.'0", "No.5"},
      {1.5, ".00", "1.50"},
      {-3.0, "0 kg", "-3 kg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryFormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  EXPECT_EQ(TryFormatNumber(45.6000022888f, "0.0"), "45.6");
}

TEST(NumberFormatTest, RefusesFormatsTheTypeDoesNotTake) {
  // "D" works for integers in the first test and is refused here because the value is a double.
  EXPECT_EQ(TryFormatNumber(1.0, "D"), std::nullopt);
  EXPECT_EQ(TryFormatNumber(int64_t{1}, "X"), std::nullopt);
  EXPECT_EQ(TryFormatNumber(1.0, "Q2"), std::nullopt);
  EXPECT_EQ(TryFormatNumber(1.0, "F100"), std::nullopt);
  // Custom patterns with sections or an exponent are refused outright instead of being printed in
  // part.
  EXPECT_EQ(TryFormatNumber(1.0, "0;0"), std::nullopt);
  EXPECT_EQ(TryFormatNumber(1.0, "0.0E+0"), std::nullopt);
  EXPECT_EQ(TryFormatNumber(1.0, "'open"), std::nullopt);
}

}  // namespace
}  // namespace platform
