/*
 * Turns integers, doubles and floats into text in two stages: a value first becomes a
 * DecimalNumber, rounded as its format requires, and a layout helper then writes sign, digits,
 * separators and exponent from it. TryFormatNumber reads the format string through ParseStandard
 * and hands whatever is not a standard format to detail::FormatCustom, while FormatN, FormatFixed
 * and FormatPercent go straight to FormatFixedKinds with a ready StandardFormat. Rounding has to
 * come first, because the layouts only pick out digits and never round.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text/CustomNumberFormat.h"
#include "platform/text/DecimalNumber.h"

namespace platform {
namespace {

using detail::DecimalNumber;

// Precision beyond this is refused rather than written out at length.
constexpr int kMaxPrecision = 99;
// Significant digits of the custom formats, as .NET uses them.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// The general format switches to exponent notation beyond this many integer digits.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;

// The precision keeps "not given" apart from 0: "F" writes two decimals, "F0" none.
struct StandardFormat {
  char letter;     // upper case
  bool lowerCase;  // 'e' and 'g' write a lower-case exponent mark
  int precision;   // -1 when not given
};

// A standard format is one letter with an optional precision; anything else is a custom format.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  if (format.empty()) return StandardFormat{'G', false, -1};
  const char first = format[0];
  const bool lower = first >= 'a' && first <= 'z';
  if (!lower && !(first >= 'A' && first <= 'Z')) return std::nullopt;
  if (format.size() == 1) return StandardFormat{static_cast<char>(lower ? first - 32 : first), lower, -1};
  int precision = 0;
  const auto* end = format.data() + format.size();
  const auto [ptr, error] = std::from_chars(format.data() + 1, end, precision);
  // std::from_chars takes a minus sign, so without the test of format[1] "F-1" would pass with the
  // precision that means "not given". Leftover characters, as in "N2x", make the format a custom
  // one.
  if (error != std::errc() || ptr != end || format[1] == '-' || format[1] == '+') return std::nullopt;
  return StandardFormat{static_cast<char>(lower ? first - 32 : first), lower, precision};
}

// -0.001 rounded to two decimals has no digits left but keeps its negative flag, so testing the
// flag alone would write "-0.00".
void AppendSign(std::string& out, const DecimalNumber& number) {
  if (number.negative && !number.IsZero()) out.push_back('-');
}

// A positive scale is the count of integer digits; anything below 1 gets a single "0". DigitAt
// restores the trailing zeros that DecimalNumber strips: 1200 is held as "12" with scale 4.
void AppendInteger(std::string& out, const DecimalNumber& number, bool grouping) {
  if (number.scale <= 0) {
    out.push_back('0');
    return;
  }
  for (int i = 0; i < number.scale; ++i) {
    out.push_back(number.DigitAt(i));
    // In 1234567 a comma follows the digits that have 6 and 3 more to their right, giving
    // "1,234,567"; fromRight > 0 prevents one after the last digit.
    const int fromRight = number.scale - 1 - i;
    if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
  }
}

// Digits already rounded to `decimals` fraction digits.
std::string LayoutFixed(const DecimalNumber& number, int decimals, bool grouping, std::string_view suffix) {
  std::string out;
  AppendSign(out, number);
  AppendInteger(out, number, grouping);
  if (decimals > 0) {
    out.push_back('.');
    // Positions before the first stored digit or past the last read as '0', which pads both ends:
    // 0.05 is "5" with scale -1, so positions -1 and 0 give "05".
    for (int j = 0; j < decimals; ++j) out.push_back(number.DigitAt(number.scale + j));
  }
  out.append(suffix);
  return out;
}

void AppendExponent(std::string& out, char mark, int exponent, bool plusSign, int minimumDigits) {
  out.push_back(mark);
  if (exponent < 0) {
    out.push_back('-');
  } else if (plusSign) {
    out.push_back('+');
  }
  const std::string digits = std::to_string(std::abs(exponent));
  out.append(static_cast<std::size_t>(std::max(minimumDigits - static_cast<int>(digits.size()), 0)), '0');
  out.append(digits);
}

// .NET's general layout: plain digits unless the integer part would need more than `maxDigits`
// digits or the value is below 0.0001, then one digit, the rest and "E+XX".
std::string LayoutGeneral(const DecimalNumber& number, int maxDigits, bool lowerCase) {
  if (number.IsZero()) return "0";
  std::string out;
  AppendSign(out, number);
  const int length = static_cast<int>(number.digits.size());
  // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05". The exponent
  // written is scale - 1 because one digit moves in front of the point.
  if (number.scale > maxDigits || number.scale < -3) {
    out.push_back(number.digits[0]);
    if (length > 1) {
      out.push_back('.');
      out.append(number.digits, 1);
    }
    AppendExponent(out, lowerCase ? 'e' : 'E', number.scale - 1, true, 2);
    return out;
  }
  AppendInteger(out, number, false);
  if (length > number.scale) {
    out.push_back('.');
    // 0.00123 is "123" with scale -2, so two zeros come before the digits. With a positive scale
    // the loop is skipped and the digits after the integer part follow: "125" with scale 2 ends as
    // "12.5".
    for (int j = std::min(number.scale, 0); j < 0; ++j) out.push_back('0');
    out.append(number.digits, static_cast<std::size_t>(std::max(number.scale, 0)));
  }
  return out;
}

// "E": one digit, `precision` more, and an exponent of at least three digits: "1.234568E+003".
std::string LayoutExponent(const DecimalNumber& number, int precision, bool lowerCase) {
  std::string out;
  AppendSign(out, number);
  out.push_back(number.DigitAt(0));
  if (precision > 0) {
    out.push_back('.');
    for (int j = 1; j <= precision; ++j) out.push_back(number.DigitAt(j));
  }
  // Zero has scale 0, so scale - 1 would give it the exponent -001.
  AppendExponent(out, lowerCase ? 'e' : 'E', number.IsZero() ? 0 : number.scale - 1, true, 3);
  return out;
}

std::optional<std::string> NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : "-\u221E";
  return std::nullopt;
}

// F, N and P of a double or a float (whose exact value the double holds); nullopt for other letters.
std::optional<std::string> FormatFixedKinds(double value, const StandardFormat& format) {
  // Repeated here because FormatN, FormatFixed and FormatPercent do not pass through
  // TryFormatFloating.
  if (auto text = NonFinite(value)) return text;
  const int precision = format.precision < 0 ? 2 : format.precision;
  switch (format.letter) {
    case 'F':
      return LayoutFixed(detail::FromDoubleFixed(value, precision), precision, false, "");
    case 'N':
      return LayoutFixed(detail::FromDoubleFixed(value, precision), precision, true, "");
    case 'P': {
      // Rounding two places further and then moving the decimal point avoids the binary error of
      // multiplying by 100: 0.125 at two decimals is "125" with scale 0, then 2, hence "12.50%".
      // Zero must keep scale 0, or AppendInteger would write "00".
      DecimalNumber number = detail::FromDoubleFixed(value, precision + 2);
      if (!number.IsZero()) number.scale += 2;
      return LayoutFixed(number, precision, true, "%");
    }
    default:
      return std::nullopt;
  }
}

// The overloads let the template keep the value's own type; widened first, 0.99f would have the
// shortest digits 0.9900000095367432.
DecimalNumber FromSignificant(double value, int significant) {
  return detail::FromDoubleSignificant(value, significant);
}
DecimalNumber FromSignificant(float value, int significant) {
  return detail::FromFloatSignificant(value, significant);
}

// Doubles and floats differ only in how many digits their custom and general formats use.
template <typename T>
std::optional<std::string> TryFormatFloating(T value, std::string_view format, int customDigits,
                                             int generalDigits) {
  const auto wide = static_cast<double>(value);  // exact for a float
  // Has to precede the digit conversion, which would store the letters of "nan" or "inf" as
  // digits. Coming before ParseStandard too, it gives these values the same text under every
  // format.
  if (auto text = NonFinite(wide)) return text;
  const auto standard = ParseStandard(format);
  // FormatCustom receives digits already cut to customDigits, so the double 0.1 + 0.2 arrives as
  // plain 0.3.
  if (!standard) return detail::FormatCustom(FromSignificant(value, customDigits), format);
  if (standard->precision > kMaxPrecision) return std::nullopt;
  const int precision = standard->precision;
  switch (standard->letter) {
    case 'G':
    case 'R':
      if (precision <= 0 || standard->letter == 'R') {
        const DecimalNumber shortest = FromSignificant(value, 0);
        // The limit grows with the digits needed: 1234567890123456.0 has 16 and stays plain, while
        // 1E+15 has one digit but scale 16, above 15, and takes an exponent.
        return LayoutGeneral(shortest, std::max(static_cast<int>(shortest.digits.size()), generalDigits),
                             standard->lowerCase);
      }
      return LayoutGeneral(FromSignificant(value, precision), precision, standard->lowerCase);
    case 'E': {
      const int digits = precision < 0 ? 6 : precision;
      return LayoutExponent(FromSignificant(value, digits + 1), digits, standard->lowerCase);
    }
    default:
      return FormatFixedKinds(wide, *standard);
  }
}

}  // namespace

std::string FormatN0(int64_t value) {
  return LayoutFixed(detail::FromInteger(value), 0, true, "");
}

std::string FormatN(double value, int decimals) {
  // Without the clamp a negative count would read as "not given" and produce two decimals. The
  // letters N, F and P always yield a value, so the dereference here and in the next two functions
  // holds.
  return *FormatFixedKinds(value, {'N', false, std::clamp(decimals, 0, kMaxPrecision)});
}

std::string FormatFixed(double value, int decimals) {
  return *FormatFixedKinds(value, {'F', false, std::clamp(decimals, 0, kMaxPrecision)});
}

std::string FormatPercent(double value, int decimals) {
  return *FormatFixedKinds(value, {'P', false, std::clamp(decimals, 0, kMaxPrecision)});
}

std::string FormatGeneral(double value) {
  return *TryFormatNumber(value, "");
}
std::string FormatGeneral(float value) {
  return *TryFormatNumber(value, "");
}

std::string FormatZeroPadded(int64_t value, int digits) {
  DecimalNumber number = detail::FromInteger(value);
  std::string out;
  AppendSign(out, number);
  // Zero has scale 0 but is written as one digit, so it counts as length 1: 0 padded to two digits
  // is "00", and -5 padded to three is "-005".
  const int length = std::max(number.scale, 1);
  out.append(static_cast<std::size_t>(std::max(digits - length, 0)), '0');
  AppendInteger(out, number, false);
  return out;
}

std::optional<std::string> TryFormatNumber(int64_t value, std::string_view format) {
  const auto standard = ParseStandard(format);
  if (!standard) return detail::FormatCustom(detail::FromInteger(value), format);
  if (standard->precision > kMaxPrecision) return std::nullopt;
  const int precision = standard->precision;
  DecimalNumber number = detail::FromInteger(value);
  switch (standard->letter) {
    case 'D':
      return FormatZeroPadded(value, precision);
    case 'G':
    case 'R':
      // Without a precision an integer is written in full, however long, and never with an
      // exponent.
      if (precision <= 0) return LayoutFixed(number, 0, false, "");
      // The precision sets both the rounding and the exponent threshold: 1234 with "G2" becomes
      // "12" with scale 4, hence "1.2E+03".
      detail::RoundHalfAway(number, precision);
      return LayoutGeneral(number, precision, standard->lowerCase);
    case 'E':
      // One digit stands before the point, so precision + 1 are kept: 12345 with "E2" keeps "123"
      // and gives "1.23E+004".
      detail::RoundHalfAway(number, (precision < 0 ? 6 : precision) + 1);
      return LayoutExponent(number, precision < 0 ? 6 : precision, standard->lowerCase);
    case 'F':
    case 'N':
      return LayoutFixed(number, precision < 0 ? 2 : precision, standard->letter == 'N', "");
    case 'P':
      if (!number.IsZero()) number.scale += 2;
      return LayoutFixed(number, precision < 0 ? 2 : precision, true, "%");
    default:
      return std::nullopt;  // a standard letter that integers do not take, such as "X"
  }
}

std::optional<std::string> TryFormatNumber(double value, std::string_view format) {
  return TryFormatFloating(value, format, kDoubleCustomDigits, kDoubleGeneralDigits);
}

std::optional<std::string> TryFormatNumber(float value, std::string_view format) {
  return TryFormatFloating(value, format, kFloatCustomDigits, kFloatGeneralDigits);
}

}  // namespace platform
