#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/content/Archive.h"

namespace bundler {

using Rgba = std::array<std::uint8_t, 4>;

// A small RGBA drawing surface for generated pictures: y grows upwards (row 0 at the bottom), shapes are
// anti-aliased by coverage, and the result is a PNG file.
class Picture {
 public:
  Picture(int width, int height, Rgba fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba At(int x, int y) const;
  // A line of the given width through the points, round at the joints.
  void Polyline(const std::vector<glm::vec2>& points, float width, Rgba color, bool closed = false);
  void Disk(const glm::vec2& centre, float radius, Rgba color);
  // A rectangle with rounded corners over the whole picture, outside it transparent.
  void RoundedFrame(float radius, Rgba fill, Rgba border, float borderWidth);

  platform::Bytes ToPng() const;

 private:
  void Blend(int x, int y, Rgba color, float coverage);

  int width_;
  int height_;
  std::vector<Rgba> pixels_;  // row 0 at the bottom
};

}  // namespace bundler
