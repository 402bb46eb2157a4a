/*
 * Writes dates and time spans by .NET format strings with English names. A one-letter date format
 * is expanded into a custom pattern and goes through the same formatter as any other, while the
 * standard span formats have a function of their own. The custom formatters read the format as
 * runs of one repeated letter, where the length of the run selects the width or the form. A format
 * they cannot honour gives nullopt. The fixed-format helpers dereference the result directly, so
 * their patterns must stay within what the formatters accept.
 */
#include "platform/text/DateFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// The order is the index: DayOfWeek() has to count from Sunday as 0.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// The width is a minimum, so longer numbers are written whole. Values should not be negative,
// since the minus sign would count as a digit and land behind the zeros.
void AppendPadded(std::string& out, int64_t value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  }
  out.append(digits);
}

// Fraction of a second from the ticks within it: `count` digits, truncated; trimmed of trailing
// zeros when `trim` (the "F" specifier).
void AppendFraction(std::string& out, int64_t ticksInSecond, int count, bool trim) {
  // Adding a full second puts a 1 in front, which preserves leading zeros until substr drops it.
  // With ten million ticks a second, 50,000 ticks become "10050000", and three digits of that are
  // "005".
  std::string digits =
      std::to_string(ticksInSecond + TimeSpan::TicksPerSecond).substr(1, static_cast<std::size_t>(count));
  if (trim) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // An "F" fraction that is all zeros also takes the point before it away.
    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
  }
  out.append(digits);
}

// `position` must lie inside the format. The result is then at least 1, which keeps the callers'
// loops moving.
std::size_t RunLength(std::string_view format, std::size_t position) {
  std::size_t end = position;
  while (end < format.size() && format[end] == format[position]) ++end;
  return end - position;
}

// The patterns follow en-US. An empty result means the letter is not a standard format.
std::string_view StandardDatePattern(char letter) {
  switch (letter) {
    case 'd':
      return "M/d/yyyy";
    case 'D':
      return "dddd, MMMM d, yyyy";
    case 'f':
      return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
      return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
      return "M/d/yyyy h:mm tt";
    case 'G':
      return "M/d/yyyy h:mm:ss tt";
    case 'M':
    case 'm':
      return "MMMM d";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "h:mm tt";
    case 'T':
      return "h:mm:ss tt";
    case 'Y':
    case 'y':
      return "MMMM yyyy";
    default:
      return {};
  }
}

// A quoted text ('...' or "...") or an escaped character (\x) at format[i], copied as it stands; i
// moves past it. False when the quote is not closed or the escape ends the format.
bool AppendLiteral(std::string_view format, std::size_t& i, std::string& out) {
  // Also serves as the closing quote to look for, so a text in double quotes may contain single
  // ones.
  const char c = format[i];
  if (c == '\\') {
    if (i + 1 >= format.size()) return false;
    out.push_back(format[i + 1]);
    i += 2;
    return true;
  }
  const std::size_t close = format.find(c, i + 1);
  if (close == std::string_view::npos) return false;
  out.append(format.substr(i + 1, close - i - 1));
  i = close + 1;
  return true;
}

std::optional<std::string> FormatCustomDate(DateTime date, std::string_view format) {
  std::string out;
  const int year = date.Year();
  const int month = date.Month();
  const int day = date.Day();
  const int hour = date.Hour();
  // The loop header does not advance i. Cases that break move past the whole run at the bottom;
  // cases that continue have already moved i themselves. A new case must do one or the other, or
  // the loop will not end.
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const std::size_t run = RunLength(format, i);
    const int count = static_cast<int>(run);
    switch (c) {
      case 'd':
        if (count <= 2) {
          AppendPadded(out, day, count);
        } else {
          const std::string_view name = kDayNames[static_cast<std::size_t>(date.DayOfWeek())];
          // Three letters give the short name, the first three characters; four or more give the
          // full name.
          out.append(count == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'M':
        if (count <= 2) {
          AppendPadded(out, month, count);
        } else {
          const std::string_view name = kMonthNames[static_cast<std::size_t>(month - 1)];
          out.append(count == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'y':
        if (count <= 2) {
          // The year 2005 is "05" for "yy" and "5" for "y". Longer runs show the full year, padded
          // to the length of the run.
          AppendPadded(out, year % 100, count);
        } else {
          AppendPadded(out, year, count);
        }
        break;
      case 'h':
        // The 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1. Runs
        // longer than two count as two but are still consumed whole.
        AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2));
        break;
      case 'H':
        AppendPadded(out, hour, std::min(count, 2));
        break;
      case 'm':
        AppendPadded(out, date.Minute(), std::min(count, 2));
        break;
      case 's':
        AppendPadded(out, date.Second(), std::min(count, 2));
        break;
      case 'f':
      case 'F':
        // A tick is the seventh decimal of a second, so there are no further digits to show.
        if (count > 7) return std::nullopt;
        AppendFraction(out, date.Ticks() % TimeSpan::TicksPerSecond, count, c == 'F');
        break;
      case 't': {
        const std::string_view designator = hour < 12 ? "AM" : "PM";
        out.append(count == 1 ? designator.substr(0, 1) : designator);
        break;
      }
      case 'g':
        out.append("A.D.");
        break;
      case 'K':
      case 'z':
        // The time zone specifiers are refused, not copied as text.
        return std::nullopt;
      case '\'':
      case '"':
      case '\\':
        if (!AppendLiteral(format, i, out)) return std::nullopt;
        continue;
      case '%':
        // "%d" is the custom "d", not the standard short date.
        if (i + 1 >= format.size() || format[i + 1] == '%') return std::nullopt;
        // Skips just the percent sign; the next round reads what follows as a custom specifier.
        ++i;
        continue;
      default:
        out.push_back(c);  // ':' and '/' are ":" and "/" in en-US
        i += 1;
        continue;
    }
    i += run;
  }
  return out;
}

// Formats the absolute length of the span. The sign is not written, so minus 90 seconds looks the
// same as plus 90.
std::optional<std::string> FormatCustomSpan(TimeSpan span, std::string_view format) {
  const int64_t ticks = span.Ticks();
  // Negated as unsigned, because the most negative int64_t has no positive counterpart. Once
  // divided by the ticks of a day, both parts fit into int64_t again.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const auto days = static_cast<int64_t>(magnitude / TimeSpan::TicksPerDay);
  const auto withinDay = static_cast<int64_t>(magnitude % TimeSpan::TicksPerDay);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const std::size_t run = RunLength(format, i);
    const int count = static_cast<int>(run);
    switch (c) {
      case 'd':
        if (count > 8) return std::nullopt;
        AppendPadded(out, days, count);
        break;
      case 'h':
      case 'm':
      case 's': {
        if (count > 2) return std::nullopt;
        const int64_t unit = c == 'h'   ? TimeSpan::TicksPerHour
                             : c == 'm' ? TimeSpan::TicksPerMinute
                                        : TimeSpan::TicksPerSecond;
        const int64_t modulus = c == 'h' ? 24 : 60;
        // Gives the part within the next larger unit: for 90 minutes, "h" is 1 and "m" is 90 % 60
        // = 30.
        AppendPadded(out, withinDay / unit % modulus, count);
        break;
      }
      case 'f':
      case 'F':
        if (count > 7) return std::nullopt;
        AppendFraction(out, withinDay % TimeSpan::TicksPerSecond, count, c == 'F');
        break;
      case '\'':
      case '"':
      case '\\':
        if (!AppendLiteral(format, i, out)) return std::nullopt;
        continue;
      case '%':
        if (i + 1 >= format.size() || format[i + 1] == '%') return std::nullopt;
        ++i;
        continue;
      default:
        return std::nullopt;  // literals must be quoted or escaped
    }
    i += run;
  }
  return out;
}

// "c": [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[.FFFFFFF]; "G": [-]d:hh:mm:ss.fffffff.
std::string FormatStandardSpan(TimeSpan span, char letter) {
  const int64_t ticks = span.Ticks();
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const auto days = static_cast<int64_t>(magnitude / TimeSpan::TicksPerDay);
  const auto withinDay = static_cast<int64_t>(magnitude % TimeSpan::TicksPerDay);
  const int64_t fraction = withinDay % TimeSpan::TicksPerSecond;

  std::string out;
  if (ticks < 0) out.push_back('-');
  if (days != 0 || letter == 'G') {
    out.append(std::to_string(days));
    out.push_back(letter == 'c' ? '.' : ':');
  }
  AppendPadded(out, withinDay / TimeSpan::TicksPerHour, letter == 'g' ? 1 : 2);
  out.push_back(':');
  AppendPadded(out, withinDay / TimeSpan::TicksPerMinute % 60, 2);
  out.push_back(':');
  AppendPadded(out, withinDay / TimeSpan::TicksPerSecond % 60, 2);
  // For 'g' the fraction is trimmed afterwards. As it is not zero here, at least one digit remains
  // behind the point.
  if (fraction != 0 || letter == 'G') {
    out.push_back('.');
    AppendFraction(out, fraction, 7, letter == 'g');
  }
  return out;
}

}  // namespace

std::optional<std::string> TryFormatDateTime(DateTime date, std::string_view format) {
  if (format.empty()) format = "G";
  // A single character is taken as a standard format, so an unknown one fails instead of being
  // copied. To use one custom specifier alone, write "%d".
  if (format.size() == 1) {
    const std::string_view pattern = StandardDatePattern(format[0]);
    if (pattern.empty()) return std::nullopt;
    return FormatCustomDate(date, pattern);
  }
  return FormatCustomDate(date, format);
}

// The hour has no leading zero here, as in "9:05"; the variant with seconds pads it to "09:05:00".
std::string FormatDateHourMinute(DateTime date) {
  return *FormatCustomDate(date, "yyyy-MM-dd H:mm");
}
std::string FormatDateHourMinuteSecond(DateTime date) {
  return *FormatCustomDate(date, "yyyy-MM-dd HH:mm:ss");
}
std::string FormatMonthDayYear(DateTime date) {
  return *FormatCustomDate(date, "MMM d, yyyy");
}

std::optional<std::string> TryFormatTimeSpan(TimeSpan span, std::string_view format) {
  // "t" and "T" are other spellings of "c", as in .NET, and an empty format means the same.
  if (format.empty() || format == "c" || format == "t" || format == "T") return FormatStandardSpan(span, 'c');
  if (format == "g" || format == "G") return FormatStandardSpan(span, format[0]);
  return FormatCustomSpan(span, format);
}

// The colons are escaped because FormatCustomSpan refuses bare literals. The pattern has no day
// part, so a span of 25 hours shows as "1:00:00".
std::string FormatTimeSpanHMMSS(TimeSpan span) {
  return *FormatCustomSpan(span, "h\\:mm\\:ss");
}

}  // namespace platform
