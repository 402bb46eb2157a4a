#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Colour components in 0..1, as read from an HTML colour text.
struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal digits in either case; alpha 1 when absent)
// or a basic colour name ("red", "navy", "grey", ... in any case). nullopt for anything else,
// including surrounding spaces.
std::optional<Rgba> ParseHtmlColor(std::string_view text);

}  // namespace platform
