#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/Math.h"

// A lane number stays legible on its saddle cloth: navy on light cloths, white on dark ones.
inline platform::Color ClothNumberColor(const glm::vec4& cloth) {
  const float light = 0.299f * cloth.r + 0.587f * cloth.g + 0.114f * cloth.b;
  return light > 0.62f ? platform::Color{0.078f, 0.118f, 0.165f, 1.0f} : platform::kColorWhite;
}
