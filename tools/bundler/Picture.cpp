/*
 * Rasterises lines, disks and a rounded frame into a pixel grid held in memory and encodes it as
 * PNG. Each shape works out how far a pixel's centre lies inside its edge, Coverage turns that
 * distance into a 0..1 share, and Blend mixes the colour over what is already there, so later
 * shapes lie on top. Pixel (0, 0) is sampled at its centre, (0.5, 0.5).
 */
#include "tools/bundler/Picture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace bundler {
namespace {

float SegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // Clamping t to 0..1 rounds the ends of a line; when a equals b, t = 0 gives the distance to
  // that single point instead of a division by zero.
  const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

std::size_t PixelIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Coverage of a pixel by a shape whose edge lies `inside` pixels away (positive inside).
float Coverage(float inside) {
  // An edge through the pixel's centre gives 0.5, half a pixel further in gives 1, half a pixel
  // further out gives 0.
  return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Rgba Picture::At(int x, int y) const {
  return pixels_[PixelIndex(x, y, width_)];
}

// Source-over mixing with colour kept separate from alpha: an opaque colour at coverage 0.5 over a
// transparent pixel keeps its full colour and gets alpha 128.
void Picture::Blend(int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  Rgba& pixel = pixels_[PixelIndex(x, y, width_)];
  const float a = coverage * static_cast<float>(color[3]) / 255.0f;
  const float below = static_cast<float>(pixel[3]) / 255.0f;
  const float out = a + below * (1.0f - a);
  for (int c = 0; c < 3; ++c) {
    const float mixed = out > 0.0f
                            ? (static_cast<float>(color[static_cast<std::size_t>(c)]) * a +
                               static_cast<float>(pixel[static_cast<std::size_t>(c)]) * below * (1.0f - a)) /
                                  out
                            : 0.0f;
    pixel[static_cast<std::size_t>(c)] =
        static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
  }
  pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
}

void Picture::Polyline(const std::vector<glm::vec2>& points, float width, Rgba color, bool closed) {
  if (points.empty()) return;
  glm::vec2 low = points.front(), high = points.front();
  for (const glm::vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const float half = width * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x - half - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y - half - 1.0f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(high.x + half + 1.0f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(high.y + half + 1.0f)));
  // A single open point makes no segments, so `nearest` stays the distance to that point and a dot
  // results; Disk relies on this.
  const std::size_t count = closed ? points.size() : points.size() - 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float nearest = glm::length(p - points.front());
      for (std::size_t i = 0; i < count; ++i)
        nearest = std::min(nearest, SegmentDistance(p, points[i], points[(i + 1) % points.size()]));
      // Blending once per pixel, with the nearest segment, keeps a translucent line from doubling
      // up at its joints.
      Blend(x, y, color, Coverage(half - nearest));
    }
  }
}

void Picture::Disk(const glm::vec2& centre, float radius, Rgba color) {
  Polyline({centre}, radius * 2.0f, color);
}

void Picture::RoundedFrame(float radius, Rgba fill, Rgba border, float borderWidth) {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // q is zero except near the border, so `inside` is at most the radius; the fill reaches full
      // coverage only if borderWidth is at least 0.5 below the radius.
      const glm::vec2 q =
          glm::max(glm::abs(p - glm::vec2(w, h) * 0.5f) - (glm::vec2(w, h) * 0.5f - radius), 0.0f);
      const float inside = radius - glm::length(q);  // distance inside the rounded rectangle
      // Wipes whatever was drawn before, so the frame has to come first.
      pixels_[PixelIndex(x, y, width_)] = Rgba{0, 0, 0, 0};
      Blend(x, y, border, Coverage(inside));
      Blend(x, y, fill, Coverage(inside - borderWidth));
    }
  }
}

platform::Bytes Picture::ToPng() const {
  std::vector<std::uint8_t> rows;
  rows.reserve(pixels_.size() * 4);
  // PNG stores the top row first, hence the walk from the highest y down.
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = At(x, y);
      rows.insert(rows.end(), p.begin(), p.end());
    }
  }
  platform::Bytes png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<platform::Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  stbi_write_png_to_func(append, &png, width_, height_, 4, rows.data(), width_ * 4);
  return png;
}

}  // namespace bundler
