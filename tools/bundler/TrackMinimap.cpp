/*
 * Draws the race and paddock minimaps and the goal flag. World points pass through
 * MinimapRect::Fraction, which drops their height, and ToPicture scales the fractions to pixels
 * for Picture to draw as lines. The rectangle given to DrawRaceMinimap should have the picture's
 * proportions, as RectAround returns for that aspect, because the turf's width in pixels is worked
 * out from the horizontal scale alone.
 */
#include "tools/bundler/TrackMinimap.h"

#include <algorithm>

#include "tools/bundler/TrackCourse.h"

namespace bundler {
namespace {

const Rgba kPanel{31, 43, 59, 200};   // #1F2B3B, translucent
const Rgba kBorder{46, 62, 82, 230};  // #2E3E52
const Rgba kTurf{63, 143, 58, 255};   // #3F8F3A
const Rgba kRail{244, 246, 248, 255};
const Rgba kFinish{229, 72, 77, 255};

std::vector<glm::vec2> ToPicture(const std::vector<glm::vec3>& points, const MinimapRect& rect, int width,
                                 int height) {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (const glm::vec3& p : points) {
    const glm::vec2 f = rect.Fraction(p);
    out.emplace_back(f.x * static_cast<float>(width), f.y * static_cast<float>(height));
  }
  return out;
}

// The course's middle line, run-up and run-out included.
std::vector<glm::vec3> Offset(const TrackLine& line, float offset) {
  const CourseReach reach = ReachOf(line);
  const float length = reach.runUp + line.Length() + reach.runOut;
  std::vector<glm::vec3> points;
  // One step per full four metres, at least two: a length of 1000 gives 250 steps and 251 points,
  // as both ends are included.
  const int steps = std::max(2, static_cast<int>(length / 4.0f));
  for (int i = 0; i <= steps; ++i) {
    // Distances on the key line start at -runUp and end at Length() + runOut.
    const float d = length * static_cast<float>(i) / static_cast<float>(steps) - reach.runUp;
    points.push_back(line.PointAt(d) + TrackLine::Side(line.DirectionAt(d)) * offset);
  }
  return points;
}

}  // namespace

glm::vec2 MinimapRect::Fraction(const glm::vec3& world) const {
  return {(world.x - low.x) / (high.x - low.x), (world.z - low.y) / (high.y - low.y)};
}

MinimapRect RectAround(const std::vector<glm::vec3>& outline, float margin, float aspect) {
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec3& p : outline) {
    low = glm::min(low, glm::vec2(p.x, p.z));
    high = glm::max(high, glm::vec2(p.x, p.z));
  }
  low -= margin;
  high += margin;
  glm::vec2 size = high - low;
  const glm::vec2 centre = (low + high) * 0.5f;
  // Only the side that is too short grows, about the centre, so the outline and its margin stay
  // inside: at aspect 2.5, 100 by 50 becomes 125 by 50, and 200 by 50 becomes 200 by 80.
  if (size.x < size.y * aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

Picture DrawRaceMinimap(const TrackLine& line, float turfWidth, const MinimapRect& rect) {
  Picture picture(kRaceMinimapWidth, kRaceMinimapHeight, Rgba{0, 0, 0, 0});
  picture.RoundedFrame(12.0f, kPanel, kBorder, 1.5f);
  const float metresPerPixel = (rect.high.x - rect.low.x) / static_cast<float>(kRaceMinimapWidth);
  // With 1600 m across 320 pixels a pixel is 5 m: 25 m of turf gives a band of 5 pixels, while 10
  // m would give 2 and is raised to 3.
  const float band = std::max(3.0f, turfWidth / metresPerPixel);
  const std::vector<glm::vec2> middle =
      ToPicture(Offset(line, turfWidth * 0.5f), rect, kRaceMinimapWidth, kRaceMinimapHeight);
  // The wider rail goes first and the turf covers its middle, which leaves one pixel of rail on
  // each side.
  picture.Polyline(middle, band + 2.0f, kRail);
  picture.Polyline(middle, band, kTurf);
  const glm::vec3 end = line.PointAt(line.Length());
  const glm::vec3 side = TrackLine::Side(line.DirectionAt(line.Length()));
  // The key line is one edge of the turf, so the mark runs from 1 m outside it to 1 m beyond the
  // other edge.
  picture.Polyline(ToPicture({end - side * 1.0f, end + side * (turfWidth + 1.0f)}, rect, kRaceMinimapWidth,
                             kRaceMinimapHeight),
                   2.5f, kFinish);
  return picture;
}

Picture DrawPaddockMinimap(const std::vector<glm::vec3>& loop, const MinimapRect& rect) {
  Picture picture(kPaddockMinimapSize, kPaddockMinimapSize, Rgba{0, 0, 0, 0});
  picture.RoundedFrame(12.0f, kPanel, kBorder, 1.5f);
  const std::vector<glm::vec2> points = ToPicture(loop, rect, kPaddockMinimapSize, kPaddockMinimapSize);
  picture.Polyline(points, 14.0f, kRail, true);
  picture.Polyline(points, 11.0f, kTurf, true);
  // Reads the first point, so the loop must not be empty.
  picture.Disk(points.front(), 5.0f, kFinish);
  return picture;
}

Picture DrawGoalFlag() {
  constexpr int kSize = 24;
  Picture flag(kSize, kSize, Rgba{0, 0, 0, 0});
  flag.Polyline({{4.0f, 2.0f}, {4.0f, 22.0f}}, 2.0f, kRail);
  Picture& f = flag;
  for (int y = 12; y < 22; ++y) {
    for (int x = 5; x < 21; ++x) {
      // Squares of four pixels: (5, 12) gives 0 and is dark, (9, 12) gives 1 and is light, (9, 16)
      // gives 2 and is dark again.
      const bool dark = ((x - 5) / 4 + (y - 12) / 4) % 2 == 0;
      f.Disk({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, 0.5f,
             dark ? Rgba{20, 30, 42, 255} : Rgba{244, 246, 248, 255});
    }
  }
  return flag;
}

}  // namespace bundler
