/*
 * Measures a track by distance: a path built from key points becomes pieces with known lengths,
 * and a distance along the track is turned into a point or a direction. Locate is the core,
 * finding the piece and the curve parameter for a distance; PointAt and DirectionAt handle the
 * empty line first, because Locate needs at least one piece. The free functions build an oval of a
 * wanted length, sum up a track's lengths and list shape errors, all by measuring through
 * TrackLine.
 */
#include "core/util/TrackLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/util/PathRule.h"

namespace {
// Chords per curve in the arc table; more of them bring the measured length closer to the true
// one.
constexpr int kCurveSamples = 256;
}

TrackLine::TrackLine(const std::vector<TrackPointInfo>& points) {
  for (const SystemLine& line : BuildPath(points)) {
    Piece s;
    s.line = line;
    if (line.IsStraight()) {
      s.length = glm::length(line.GetPosition(1.0f) - line.GetPosition(0.0f));
    } else {
      // One entry more than there are chords: the first stays 0, and entry k holds the distance
      // from the curve's start to sample k.
      s.arc.resize(kCurveSamples + 1);
      glm::vec3 previous = line.GetPosition(0.0f);
      for (int k = 1; k <= kCurveSamples; ++k) {
        // Dividing the counter, not adding up a step, makes the last sample land exactly on t = 1.
        glm::vec3 point = line.GetPosition(static_cast<float>(k) / kCurveSamples);
        auto index = static_cast<std::size_t>(k);
        s.arc[index] = s.arc[index - 1] + glm::length(point - previous);
        previous = point;
      }
      s.length = s.arc.back();
    }
    // Zero-length segments count as passed: they carry no distance and no direction.
    if (s.length > 1e-6f) segments_.push_back(std::move(s));
  }
  for (const Piece& s : segments_) {
    // Pieces of 100, 50 and 80 start at 0, 100 and 150 and give a total of 230. The starts ascend,
    // as the binary search in Locate requires.
    starts_.push_back(length_);
    length_ += s.length;
  }
}

// Slope from two points around t. At the ends the clamp makes it one-sided, and dividing by b - a
// accounts for the shorter step.
glm::vec3 TrackLine::Derivative(const Piece& s, float t) {
  constexpr float h = 1e-3f;
  float a = std::max(0.0f, t - h), b = std::min(1.0f, t + h);
  return (s.line.GetPosition(b) - s.line.GetPosition(a)) / (b - a);
}

std::pair<const TrackLine::Piece*, float> TrackLine::Locate(float distance) const {
  // Finds the last piece that starts at or before the distance, so with starts 0, 100 and 150 a
  // distance of exactly 100 belongs to the second piece.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), distance);
  std::size_t index = after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin() - 1);
  const Piece& s = segments_[index];
  float local = std::clamp(distance - starts_[index], 0.0f, s.length);
  if (s.line.IsStraight()) return {&s, local / s.length};
  // Equal steps in t are not equal distances on a curve, so t is looked up by arc length. If
  // samples 9 and 10 lie at 20 and 24, a local distance of 21 gives t = (9 + 0.25) / 256.
  auto upper = std::lower_bound(s.arc.begin(), s.arc.end(), local);
  if (upper == s.arc.begin()) return {&s, 0.0f};
  if (upper == s.arc.end()) return {&s, 1.0f};
  std::size_t k = static_cast<std::size_t>(upper - s.arc.begin());
  float a0 = s.arc[k - 1], a1 = s.arc[k];
  float fraction = a1 > a0 ? (local - a0) / (a1 - a0) : 0.0f;
  return {&s, (static_cast<float>(k - 1) + fraction) / kCurveSamples};
}

glm::vec3 TrackLine::Start() const {
  return segments_.empty() ? glm::vec3(0.0f) : segments_.front().line.GetPosition(0.0f);
}

glm::vec3 TrackLine::PointAt(float distance) const {
  if (segments_.empty()) return glm::vec3(0.0f);
  // Before the start the track goes on as a straight line: -5 is the point 5 behind the start,
  // against the starting direction.
  if (distance < 0.0f) return Start() + DirectionAt(0.0f) * distance;
  if (distance > length_) {
    auto [s, t] = Locate(length_);
    // Past the end the line likewise runs on in its final direction, by the distance left over.
    return s->line.GetPosition(1.0f) + DirectionAt(length_) * (distance - length_);
  }
  auto [s, t] = Locate(distance);
  return s->line.GetPosition(t);
}

glm::vec3 TrackLine::DirectionAt(float distance) const {
  if (segments_.empty()) return glm::vec3(1.0f, 0.0f, 0.0f);
  auto [s, t] = Locate(std::clamp(distance, 0.0f, length_));
  glm::vec3 d = Derivative(*s, t);
  // Height is dropped before normalising, so the result is a unit direction in the ground plane.
  d.y = 0.0f;
  return glm::normalize(d);
}

glm::vec3 TrackLine::Side(const glm::vec3& d) {
  // A quarter turn in the ground plane: heading +x gives a side of -z.
  glm::vec3 side(d.z, 0.0f, -d.x);
  float len = glm::length(side);
  return len > 0.0f ? side / len : glm::vec3(0.0f, 0.0f, -1.0f);
}

std::vector<TrackPointInfo> MakeOvalTrack(float raceLength, float radius, float firstStraight,
                                          float lastStraight) {
  // A U-turn of one cubic: control points pushed out by 4/3 of the radius keep the ends tangent.
  const float reach = radius * 4.0f / 3.0f;
  using enum PointTypeEnum;
  auto build = [&](float first, float back, float last) {
    std::vector<TrackPointInfo> p;
    float x = first;
    float top = 2.0f * radius;
    p.emplace_back(GameStart, glm::vec3(0.0f, 0.0f, 0.0f));
    p.emplace_back(CurveStart, glm::vec3(x, 0.0f, 0.0f));
    p.emplace_back(CurveFirst, glm::vec3(x + reach, 0.0f, 0.0f));
    p.emplace_back(CurveSecond, glm::vec3(x + reach, 0.0f, top));
    p.emplace_back(CurveEnd, glm::vec3(x, 0.0f, top));
    float left = x - back;
    p.emplace_back(CurveStart, glm::vec3(left, 0.0f, top));
    p.emplace_back(CurveFirst, glm::vec3(left - reach, 0.0f, top));
    p.emplace_back(CurveSecond, glm::vec3(left - reach, 0.0f, 0.0f));
    p.emplace_back(CurveEnd, glm::vec3(left, 0.0f, 0.0f));
    p.emplace_back(GameEnd, glm::vec3(left + last, 0.0f, 0.0f));
    return p;
  };
  const float first = firstStraight, last = lastStraight;
  // A first build without a back straight measures both curves together, since only the two end
  // straights have to be taken off.
  float curves = TrackLine(build(first, 0.0f, last)).Length() - first - last;
  // For a race of 2000 with end straights of 400 and 300 and curves of 800, the back straight gets
  // 500. It cannot go below 0.
  float back = std::max(0.0f, raceLength - first - last - curves);
  std::vector<TrackPointInfo> points = build(first, back, last);
  // Float rounding of the curve lengths: settle the remainder on the last straight.
  float error = raceLength - TrackLine(points).Length();
  // The last straight runs towards +x, so moving its end point changes the total length by the
  // same amount.
  points.back().Position.x += error;
  return points;
}

TrackMeasure MeasureTrack(const TrackLine& line) {
  TrackMeasure measure;
  float curves = 0.0f;
  for (std::size_t i = 0; i < line.SegmentCount(); ++i) {
    if (!line.IsStraight(i)) curves += line.SegmentLength(i);
  }
  measure.track = static_cast<int32_t>(std::lround(line.Length()));
  measure.curve = static_cast<int32_t>(std::lround(curves));
  // The emptiness test must come first, since the last index is the count minus one.
  if (!line.Empty() && line.IsStraight(line.SegmentCount() - 1))
    measure.straight = static_cast<int32_t>(std::lround(line.SegmentLength(line.SegmentCount() - 1)));
  return measure;
}

std::vector<std::string> CheckTrackShape(const std::vector<TrackPointInfo>& points) {
  constexpr float kMinEndStraight = 150.0f;
  std::vector<std::string> errors;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (std::abs(points[i].Position.y) > 1e-4f)
      errors.push_back(fmt::format("key point {} lies at height {}, not 0", i, points[i].Position.y));
  }
  const TrackLine line(points);
  if (line.Empty()) {
    errors.emplace_back("the key points make no path");
    // The checks below index the first and last pieces, so an empty line has to stop here.
    return errors;
  }
  for (std::size_t i = 0; i < line.SegmentCount(); ++i) {
    if (!line.IsStraight(i)) continue;
    const glm::vec3 d = line.Segment(i).GetPosition(1.0f) - line.Segment(i).GetPosition(0.0f);
    // The tolerance grows with length: a 200 m straight may drift 0.2 m in z.
    if (std::abs(d.z) > 1e-3f * line.SegmentLength(i))
      errors.push_back(fmt::format("straight {} does not run along world x", i));
  }
  auto endStraight = [&](std::size_t i, const char* which) {
    // A curve in this place is reported with the same message. A path of one piece is tested as
    // both first and last.
    if (!line.IsStraight(i) || line.SegmentLength(i) < kMinEndStraight) {
      errors.push_back(fmt::format("the {} straight is shorter than {} m", which, kMinEndStraight));
    }
  };
  endStraight(0, "first");
  endStraight(line.SegmentCount() - 1, "last");
  return errors;
}
