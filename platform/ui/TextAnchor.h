#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace platform::ui {

// Where text sits in its rectangle; also where a layout group puts its children.
enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The anchor as fractions of the free space: x from the left, y from the top.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
  const auto value = static_cast<std::int32_t>(anchor);
  if (value < 0 || value > 8) return {0.0f, 0.0f};
  // Nine anchors, three to a row: the column and row (whole numbers) are 0, 1 or 2 halves of the space.
  const std::int32_t column = value % 3;
  const std::int32_t row = value / 3;
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace platform::ui
