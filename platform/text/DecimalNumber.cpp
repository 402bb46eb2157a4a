#include "platform/text/DecimalNumber.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform::detail {
namespace {

// Reads the output of std::to_chars ("123.450", "1.2345e-07") into digits and scale.
DecimalNumber Parse(std::string_view text, bool negative) {
  DecimalNumber number;
  number.negative = negative;
  int digitsBeforePoint = -1;
  int exponent = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      digitsBeforePoint = static_cast<int>(number.digits.size());
    } else if (c == 'e') {
      const std::size_t start = i + 1 < text.size() && text[i + 1] == '+' ? i + 2 : i + 1;
      std::from_chars(text.data() + start, text.data() + text.size(), exponent);
      break;
    } else {
      number.digits.push_back(c);
    }
  }
  if (digitsBeforePoint < 0) digitsBeforePoint = static_cast<int>(number.digits.size());
  number.scale = digitsBeforePoint + exponent;
  std::size_t leadingZeros = 0;
  while (leadingZeros < number.digits.size() && number.digits[leadingZeros] == '0') ++leadingZeros;
  number.digits.erase(0, leadingZeros);
  number.scale -= static_cast<int>(leadingZeros);
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.scale = 0;
  return number;
}

// The number of binary fraction digits of |value| once written exactly: its decimal expansion has the
// same number of fraction digits, the last of them a 5.
int FractionBits(double value) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  if (mantissa == 0) return 0;
  const int bits = exponent - 53 + std::countr_zero(mantissa);
  return bits < 0 ? -bits : 0;
}

// `significant` digits, or for 0 the shortest that read back as a value of its own type: a float's are
// fewer than the same number's as a double.
template <typename Real>
DecimalNumber FromSignificant(Real value, int significant) {
  std::array<char, 64> buffer{};
  const Real magnitude = std::fabs(value);
  const auto result = significant > 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                      std::chars_format::scientific, significant - 1)
                                      : std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                      std::chars_format::scientific);
  return Parse(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())),
               std::signbit(value));
}

}  // namespace

DecimalNumber FromInteger(int64_t value) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::array<char, 24> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
  return Parse(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), negative);
}

DecimalNumber FromDoubleFixed(double value, int decimals) {
  const bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // Only an exact half at the rounding position is a tie; std::to_chars would round it to even, so
  // lift it by one unit in the last place to round it away from zero instead.
  if (FractionBits(magnitude) == decimals + 1) magnitude = std::nextafter(magnitude, INFINITY);
  std::array<char, 320 + 128> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                 std::chars_format::fixed, decimals)
                       .ptr;
  return Parse(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), negative);
}

DecimalNumber FromDoubleSignificant(double value, int significant) {
  return FromSignificant(value, significant);
}

DecimalNumber FromFloatSignificant(float value, int significant) {
  return FromSignificant(value, significant);
}

void RoundHalfAway(DecimalNumber& number, int keep) {
  if (keep >= static_cast<int>(number.digits.size())) return;
  if (keep < 0) {
    number.digits.clear();
    number.scale = 0;
    return;
  }
  const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = number.digits.size();
    while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
    if (i == 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.scale;
    } else {
      ++number.digits[i - 1];
    }
  }
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.scale = 0;
}

}  // namespace platform::detail
