/*
 * Formats a decimal number by a pattern in two passes that share Walk. Analyse gathers the counts
 * first, because the first digit written already depends on how many placeholders, decimals,
 * percent signs and scaling commas the whole pattern has. FormatCustom then scales and rounds the
 * number and walks the pattern again to write it. Here `scale` is the position of the decimal
 * point within `digits`: 12.5 has the digits 125 and scale 2.
 */
#include "platform/text/CustomNumberFormat.h"

#include <algorithm>

namespace platform::detail {
namespace {

bool IsPlaceholder(char c) {
  return c == '0' || c == '#';
}

// What the pattern asks for, gathered before any digit is written.
struct PatternShape {
  int integerPlaceholders = 0;
  int firstIntegerZero = -1;  // index among the integer placeholders, -1 when none is '0'
  bool hasPoint = false;
  int decimalPlaces = 0;
  int minimumDecimals = 0;  // up to and including the last '0' after the point
  bool grouping = false;
  // Each of these divides the number by 1000; each percent sign counted below multiplies it by
  // 100.
  int scalingCommas = 0;
  int percents = 0;
};

// Calls `literal(text)` for quoted or escaped text and `token(c, index)` for every other character,
// skipping the quoting itself. False when a quote is not closed or an escape ends the pattern.
template <typename Literal, typename Token>
bool Walk(std::string_view pattern, Literal literal, Token token) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      // Searches for the same kind of quote that opened the text, so the other kind can appear
      // inside it.
      const std::size_t close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      literal(pattern.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '\\') {
      if (i + 1 >= pattern.size()) return false;
      literal(pattern.substr(++i, 1));
    } else {
      token(c, i);
    }
  }
  return true;
}

std::optional<PatternShape> Analyse(std::string_view pattern) {
  PatternShape shape;
  bool supported = true;
  int commasSincePlaceholder = 0;
  bool placeholderSeen = false;
  const bool closed = Walk(
      pattern, [](std::string_view) {},
      [&](char c, std::size_t index) {
        if (c == ';') supported = false;
        // An E counts as exponent notation only before "0", "+0" or "-0"; otherwise it is an
        // ordinary character.
        if ((c == 'E' || c == 'e') && index + 1 < pattern.size()) {
          const char next = pattern[index + 1];
          const char afterSign = index + 2 < pattern.size() ? pattern[index + 2] : '\0';
          if (next == '0' || ((next == '+' || next == '-') && afterSign == '0')) supported = false;
        }
        if (c == '%') ++shape.percents;
        // Behind the point just placeholders matter. Commas and further points there are ignored,
        // while the checks above still apply.
        if (shape.hasPoint) {
          if (IsPlaceholder(c)) {
            ++shape.decimalPlaces;
            if (c == '0') shape.minimumDecimals = shape.decimalPlaces;
          }
          return;
        }
        if (IsPlaceholder(c)) {
          // A comma between two placeholders turns grouping on, as in "#,##0". One before the
          // first placeholder has no effect.
          if (commasSincePlaceholder > 0 && placeholderSeen) shape.grouping = true;
          commasSincePlaceholder = 0;
          placeholderSeen = true;
          if (c == '0' && shape.firstIntegerZero < 0) shape.firstIntegerZero = shape.integerPlaceholders;
          ++shape.integerPlaceholders;
        } else if (c == ',') {
          ++commasSincePlaceholder;
        } else if (c == '.') {
          shape.hasPoint = true;
          if (placeholderSeen) shape.scalingCommas = commasSincePlaceholder;
          commasSincePlaceholder = 0;
        } else {
          // Commas end a run of scaling commas only at the point or the end of the placeholders.
          if (placeholderSeen) shape.scalingCommas = commasSincePlaceholder;
        }
      });
  if (!closed || !supported) return std::nullopt;
  // In a pattern without a point, commas after the last placeholder scale the number: "0,,"
  // divides by a million.
  if (!shape.hasPoint && placeholderSeen && commasSincePlaceholder > 0) {
    shape.scalingCommas = commasSincePlaceholder;
  }
  return shape;
}

}  // namespace

std::optional<std::string> FormatCustom(DecimalNumber number, std::string_view pattern) {
  const auto shape = Analyse(pattern);
  if (!shape) return std::nullopt;
  // Multiplying by a power of ten only moves the point: 0.5 has scale 0, and "0%" makes it 2,
  // which prints as 50%. Zero is left alone because a larger scale would give it extra integer
  // digits.
  if (!number.IsZero()) number.scale += 2 * shape->percents - 3 * shape->scalingCommas;
  // Rounding comes after scaling, so the decimals kept are those of the number as shown.
  RoundHalfAway(number, number.scale + shape->decimalPlaces);

  // Read after rounding, which can carry into a new integer digit: 9.96 with "0.0" becomes 10.0.
  const int integerDigits = std::max(number.scale, 0);
  // Every integer placeholder from the first '0' rightwards demands a digit. "#,##0" has four
  // placeholders with the first zero at index 3, so the minimum is 1.
  const int minimumInteger =
      shape->firstIntegerZero < 0 ? 0 : shape->integerPlaceholders - shape->firstIntegerZero;
  const int shownInteger = std::max(integerDigits, minimumInteger);
  const int fractionDigits = std::max(static_cast<int>(number.digits.size()) - number.scale, 0);
  // Optional decimals appear as far as the number has digits. For 1.25 with "0.0##" the minimum is
  // 1, the limit 3 and the number has 2, so two are shown.
  const int shownDecimals = std::max(shape->minimumDecimals, std::min(shape->decimalPlaces, fractionDigits));

  std::string out;
  // Tested after rounding, so -0.001 with "0.00" loses its sign. The sign goes before any literal
  // text that starts the pattern.
  if (number.negative && !number.IsZero()) out.push_back('-');
  // Position counted from the right of the integer part.
  const auto emitIntegerDigit = [&](int fromRight) {
    const int fromLeft = shownInteger - 1 - fromRight;
    // Negative where the minimum asks for more digits than the number has. For 7 with "000" the
    // leftmost position gives -2, hence a padding zero.
    const int digitIndex = fromLeft - (shownInteger - integerDigits);
    out.push_back(digitIndex < 0 ? '0' : number.DigitAt(digitIndex));
    if (shape->grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
  };

  int integerIndex = 0;
  int fractionIndex = 0;
  bool afterPoint = false;
  Walk(
      pattern, [&](std::string_view text) { out.append(text); },
      [&](char c, std::size_t) {
        if (IsPlaceholder(c) && !afterPoint) {
          const int fromRight = shape->integerPlaceholders - 1 - integerIndex;
          // Digits that outnumber the placeholders are all written at the first one, so 123 with
          // "#-#" gives "12-3".
          if (integerIndex == 0) {
            for (int position = shownInteger - 1; position > fromRight; --position)
              emitIntegerDigit(position);
          }
          // With fewer digits than placeholders, the leading ones write nothing.
          if (fromRight < shownInteger) emitIntegerDigit(fromRight);
          ++integerIndex;
        } else if (IsPlaceholder(c)) {
          // The index can be negative: 0.05 has scale -1, so its first decimal asks for digit -1
          // and relies on DigitAt to give '0'.
          if (fractionIndex < shownDecimals) out.push_back(number.DigitAt(number.scale + fractionIndex));
          ++fractionIndex;
        } else if (c == '.' && !afterPoint) {
          afterPoint = true;
          // Without integer placeholders the integer digits still come before the point.
          if (shape->integerPlaceholders == 0) {
            for (int position = integerDigits - 1; position >= 0; --position) emitIntegerDigit(position);
          }
          // The point goes away with its decimals: 3 with "0.##" gives "3".
          if (shownDecimals > 0) out.push_back('.');
        } else if (c != ',') {
          out.push_back(c);
        }
      });
  return out;
}

}  // namespace platform::detail
