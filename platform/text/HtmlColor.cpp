/*
 * Turns HTML colour text into four float channels. ParseHtmlColor reads text that starts with '#'
 * as hexadecimal digits and looks up other text in a table of names. Both routes meet in one
 * integer packed as 0xRRGGBBAA, which FromPacked splits and scales to 0..1.
 */
#include "platform/text/HtmlColor.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

struct NamedColor {
  // Must be lower case, because the lookup folds only the caller's text.
  std::string_view name;
  uint32_t rgba;
};

// The sixteen HTML 4 colours, with the usual aliases and a few CSS names that content tends to use.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"black", 0x000000FF},   {"silver", 0xC0C0C0FF},   {"gray", 0x808080FF},      {"grey", 0x808080FF},
    {"white", 0xFFFFFFFF},   {"maroon", 0x800000FF},   {"red", 0xFF0000FF},       {"purple", 0x800080FF},
    {"fuchsia", 0xFF00FFFF}, {"magenta", 0xFF00FFFF},  {"green", 0x008000FF},     {"lime", 0x00FF00FF},
    {"olive", 0x808000FF},   {"yellow", 0xFFFF00FF},   {"navy", 0x000080FF},      {"blue", 0x0000FFFF},
    {"teal", 0x008080FF},    {"aqua", 0x00FFFFFF},     {"cyan", 0x00FFFFFF},      {"orange", 0xFFA500FF},
    {"brown", 0xA52A2AFF},   {"darkblue", 0x00008BFF}, {"lightblue", 0xADD8E6FF},
}};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds ASCII letters of `a` only, so `b` has to be lower case already or it can't match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char lower = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
    if (lower != b[i]) return false;
  }
  return true;
}

float Channel(uint32_t value) {
  return static_cast<float>(value) / 255.0f;
}

Rgba FromPacked(uint32_t rgba) {
  return {Channel(rgba >> 24), Channel((rgba >> 16) & 0xFF), Channel((rgba >> 8) & 0xFF),
          Channel(rgba & 0xFF)};
}

}  // namespace

std::optional<Rgba> ParseHtmlColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view digits = text.substr(1);
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    // The count check above keeps this within 32 bits. For #F80 the digits add 0xFF, 0x88 and
    // 0x00, giving 0xFF8800.
    uint32_t packed = 0;
    for (const char c : digits) {
      const int value = HexValue(c);
      if (value < 0) return std::nullopt;
      // A short form repeats each digit: #F80 is #FF8800.
      packed = count <= 4 ? (packed << 8) | static_cast<uint32_t>(value * 17)
                          : (packed << 4) | static_cast<uint32_t>(value);
    }
    // Without an alpha digit the colour is still 24 bits wide, so it moves up one byte and gets
    // full alpha: 0xFF8800 becomes 0xFF8800FF.
    if (count == 3 || count == 6) packed = (packed << 8) | 0xFF;
    return FromPacked(packed);
  }
  // Empty text also ends up here and matches no name.
  for (const auto& named : kNamedColors) {
    if (EqualsIgnoringCase(text, named.name)) return FromPacked(named.rgba);
  }
  return std::nullopt;
}

}  // namespace platform
