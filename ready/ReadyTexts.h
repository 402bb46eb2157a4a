#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/text/Composite.h"

// Odds as the paddock shows them: 0 (no odds known yet) reads "99.9".
inline std::string OddsText(float odds) {
  return odds == 0.0f ? std::string("99.9") : platform::Format("{0:F1}", odds);
}

// A lane without a runner: its odds read "-" and its texts and buttons are drawn at this opacity.
inline constexpr const char* kUnavailableOdds = "-";
inline constexpr float kUnavailableAlpha = 0.4f;

// A winning rate as a percentage, r x 100. A rate is a float, which holds most whole percentages a hair
// below their value (0.21 as 0.2099999...); those count as the whole percentage, so that the paddock's
// whole figure and the horse list's tenths never disagree.
inline double RatePercent(float rate) {
  const double percent = static_cast<double>(rate) * 100.0;
  const double whole = std::round(percent);
  return std::abs(percent - whole) < 1e-4 ? whole : percent;
}

// The paddock card's "{0}%" of floor(r x 100).
inline std::string WholePercentText(float rate) {
  return platform::Format("{0}%", static_cast<int64_t>(std::floor(RatePercent(rate))));
}

// The horse list's "{0:0.0}%" of r x 100.
inline std::string TenthsPercentText(float rate) {
  return platform::Format("{0:0.0}%", RatePercent(rate));
}
