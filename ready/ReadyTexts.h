#pragma once

#include <string>

#include "platform/text/Composite.h"

// Odds as the paddock shows them: 0 (no odds known yet) reads "99.9".
inline std::string OddsText(float odds) {
  return odds == 0.0f ? std::string("99.9") : platform::Format("{0:F1}", odds);
}
