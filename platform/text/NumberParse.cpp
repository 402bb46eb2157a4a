/*
 * Parses integers and floating-point numbers from text regardless of locale. The public functions
 * choose the type for two templates, which trim white space, check the sign and leave the digits
 * to std::from_chars. A number counts only if from_chars used up the whole text, so "12abc" gives
 * nullopt.
 */
#include "platform/text/NumberParse.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace platform {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char lower = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
    if (lower != lowerCase[i]) return false;
  }
  return true;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  // from_chars takes '-' but not '+'; after a '+' no further sign may follow.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // Without the check after a plus, "+-5" would lose its '+' and be read as -5.
  if (text.empty() || (plus && (text.front() == '+' || text.front() == '-'))) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // The sign is taken off first so that the words below match with or without it. A second sign,
  // as in "--5", then fails the first-character check.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  if (EqualsIgnoringCase(text, "infinity") || text == "\u221E") {
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  }
  // A sign before NaN is accepted and dropped.
  if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
  // Only digits or a point may start the number; this keeps out from_chars' "inf" and "nan" spellings.
  const char first = text.front();
  if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value too large for T, such as "1e999", is an error here and does not become infinity.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Negating last keeps the sign of "-0", which gives negative zero.
  return negative ? -value : value;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
  return ParseInteger<int64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
  return ParseFloating<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
  return ParseFloating<float>(text);
}

}  // namespace platform
