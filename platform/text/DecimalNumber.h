#pragma once

#include <cstdint>
#include <string>

// Internal to the text library: the decimal digits of a number, on which the formats apply .NET's
// rounding and layout rules.
namespace platform::detail {

// value = 0.d1d2d3... × 10^scale. `digits` has no leading or trailing zeros; zero has no digits.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit at `position` counted from the first significant digit; '0' outside the stored ones.
  char DigitAt(int position) const {
    return position >= 0 && position < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(position)]
               : '0';
  }
};

DecimalNumber FromInteger(int64_t value);
// Rounded to `decimals` fraction digits from the exact binary value, halves away from zero.
DecimalNumber FromDoubleFixed(double value, int decimals);
// Correctly rounded to `significant` digits; 0 gives the shortest digits that read back as the value.
DecimalNumber FromDoubleSignificant(double value, int significant);
DecimalNumber FromFloatSignificant(float value, int significant);

// Keeps the first `keep` significant digits, rounding halves away from zero.
void RoundHalfAway(DecimalNumber& number, int keep);

}  // namespace platform::detail
