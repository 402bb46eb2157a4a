#pragma once

#include "platform/engine/Math.h"

namespace platform::ui {

// An axis-aligned rectangle: x and y are its lower left corner (y up).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included; a rectangle of negative size holds nothing.
  bool Contains(const glm::vec2& point) const {
    return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

}  // namespace platform::ui
