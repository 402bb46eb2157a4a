#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/text/DateTime.h"

namespace platform {

// One argument of a composite format, keeping its type so that the format specifier applies as it
// would to that type: `platform::Format("{0:n0}", gold)`, `Format("{0:F1}", odds)`.
class FormatArg {
 public:
  using Value = std::variant<int64_t, uint64_t, double, float, bool, std::string_view, DateTime, TimeSpan>;

  template <std::signed_integral T>
  FormatArg(T value) : value_(int64_t{value}) {}  // NOLINT: implicit by design
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) FormatArg(T value) : value_(uint64_t{value}) {}  // NOLINT
  FormatArg(char) = delete;                   // a character is not a number; pass a text
  FormatArg(bool value) : value_(value) {}    // NOLINT
  FormatArg(double value) : value_(value) {}  // NOLINT
  FormatArg(float value) : value_(value) {}   // NOLINT
  // Texts are borrowed: the argument must outlive the call.
  FormatArg(std::string_view value) : value_(value) {}                      // NOLINT
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}  // NOLINT
  FormatArg(const char* value) : value_(std::string_view(value)) {}         // NOLINT
  FormatArg(DateTime value) : value_(value) {}                              // NOLINT
  FormatArg(TimeSpan value) : value_(value) {}                              // NOLINT

  const Value& value() const { return value_; }

 private:
  Value value_;
};

// .NET composite formatting: "{index[,alignment][:format]}" items filled from `args`, "{{" and "}}"
// for literal braces. An item whose index has no argument, whose format does not suit its argument,
// or that is malformed is left in the text as written; a lone brace stays as it is.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

// The same text written into `out`, which it replaces; out's storage is kept, so nothing is allocated
// while the text fits it (and each number's text is short).
void FormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
void FormatInto(std::string& out, std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    FormatCompositeInto(out, format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    FormatCompositeInto(out, format, list);
  }
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatComposite(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatComposite(format, list);
  }
}

// One argument formatted alone, as "{0:format}" would show it; nullopt when the format does not suit.
std::optional<std::string> TryFormatArg(const FormatArg& arg, std::string_view format);

}  // namespace platform
