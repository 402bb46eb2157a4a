/*
 * Expands .NET-style composite format strings into text. A single left-to-right scan copies
 * ordinary characters, folds doubled braces and hands every other opening brace to a parser, which
 * returns the item's argument index, alignment, format and end. The argument is then formatted by
 * its stored type, padded and appended, and the scan resumes after the item. Failures don't stop
 * the scan: the text concerned goes out as literal characters.
 */
#include "platform/text/Composite.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text/DateFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

// Wider padding than this is taken as a malformed item rather than honoured.
constexpr int kMaxAlignment = 100'000;

struct Item {
  std::size_t index = 0;
  // Minimum width; positive pads on the left, negative on the right, 0 not at all.
  int alignment = 0;
  // Borrowed from the format string being parsed, so an item must not outlive that text.
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view text, std::size_t& position) {
  while (position < text.size() && text[position] == ' ') ++position;
}

// Parses the item that opens at text[open] == '{'; nullopt when it is malformed.
std::optional<Item> ParseItem(std::string_view text, std::size_t open) {
  Item item;
  std::size_t position = open + 1;
  if (position >= text.size() || !IsDigit(text[position])) return std::nullopt;
  const auto indexEnd =
      std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(position), text.end(), IsDigit);
  const auto [indexPtr, indexError] =
      std::from_chars(text.data() + position, text.data() + (indexEnd - text.begin()), item.index);
  // An index too large for size_t ends here and makes the item malformed.
  if (indexError != std::errc()) return std::nullopt;
  position = static_cast<std::size_t>(indexPtr - text.data());
  SkipSpaces(text, position);
  if (position < text.size() && text[position] == ',') {
    ++position;
    SkipSpaces(text, position);
    const bool negative = position < text.size() && text[position] == '-';
    if (negative) ++position;
    // The digit check also keeps from_chars from taking a second minus: "{0,--5}" is malformed
    // instead of becoming 5.
    if (position >= text.size() || !IsDigit(text[position])) return std::nullopt;
    int width = 0;
    const auto [widthPtr, widthError] =
        std::from_chars(text.data() + position, text.data() + text.size(), width);
    if (widthError != std::errc() || width > kMaxAlignment) return std::nullopt;
    item.alignment = negative ? -width : width;
    position = static_cast<std::size_t>(widthPtr - text.data());
    SkipSpaces(text, position);
  }
  if (position < text.size() && text[position] == ':') {
    const std::size_t close = text.find('}', position + 1);
    if (close == std::string_view::npos) return std::nullopt;
    item.format = text.substr(position + 1, close - position - 1);
    // A brace inside the format rejects the outer item, so in "{0:a{1}" the start "{0:a" stays
    // literal and "{1}" is still filled.
    if (item.format.find('{') != std::string_view::npos) return std::nullopt;
    position = close;
  }
  if (position >= text.size() || text[position] != '}') return std::nullopt;
  item.end = position + 1;
  return item;
}

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Only the number, date and time-span branches can yield nullopt; booleans, texts and integers
// beyond int64 give a text for any format.
std::optional<std::string> TryFormatArg(const FormatArg& arg, std::string_view format) {
  return std::visit(
      [format](const auto& value) -> std::optional<std::string> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double> || std::is_same_v<T, float>) {
          return TryFormatNumber(value, format);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
          // The number formatter is given a signed value, so the range check must come before the
          // cast; a larger value would turn negative.
          if (value <= static_cast<uint64_t>(INT64_MAX))
            return TryFormatNumber(static_cast<int64_t>(value), format);
          return std::to_string(value);  // beyond int64: plain digits whatever the format
        } else if constexpr (std::is_same_v<T, bool>) {
          return BoolText(value);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(value);  // texts ignore the format, as in .NET
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return TryFormatDateTime(value, format);
        } else {
          return TryFormatTimeSpan(value, format);
        }
      },
      arg.value());
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  FormatCompositeInto(out, format, args);
  return out;
}

void FormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  // The output is cleared before the format is read, so neither `format` nor a text argument may
  // view `out`.
  out.clear();
  std::size_t position = 0;
  while (position < format.size()) {
    const char c = format[position];
    const bool doubled = position + 1 < format.size() && format[position + 1] == c;
    if (c == '}') {
      out.push_back('}');
      position += doubled ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++position;
      continue;
    }
    // Tested before parsing, so "{{0}}" yields "{0}" and never reads an argument.
    if (doubled) {
      out.push_back('{');
      position += 2;
      continue;
    }
    const auto item = ParseItem(format, position);
    if (!item) {
      // Only the brace is emitted; scanning resumes right behind it, so a valid item further on is
      // still found.
      out.push_back('{');
      ++position;
      continue;
    }
    std::optional<std::string> text;
    if (item->index < args.size()) text = TryFormatArg(args[item->index], item->format);
    if (!text) {
      // The item is well formed but has no usable argument or format, so its source is copied
      // whole, braces included.
      out.append(format.substr(position, item->end - position));
    } else {
      const std::size_t width =
          static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
      // Width counts UTF-16 units, not bytes, so "é" counts as one. With 42, "{0,5}" adds 5 - 2 =
      // 3 spaces before it and "{0,-5}" three after; longer text is never cut.
      const std::size_t length = Utf16Length(*text);
      const std::size_t padding = width > length ? width - length : 0;
      if (item->alignment > 0) out.append(padding, ' ');
      out.append(*text);
      if (item->alignment < 0) out.append(padding, ' ');
    }
    position = item->end;
  }
}

}  // namespace platform
