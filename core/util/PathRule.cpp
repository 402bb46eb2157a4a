/*
 * Turns key points into path segments and moves a follower along them. Both BuildPath overloads
 * feed one walk over the points, which reads kinds through a callback and emits straights and
 * curves in order. PathFollower then keeps a segment index, the clock at which that segment began
 * and a parameter from 0 to 1; Start sets them, Step advances them, and Position and Rotation
 * evaluate the current segment. Start has to come before the first Step, since elapsed time is
 * counted from its clock.
 */
#include "core/util/PathRule.h"

namespace {

constexpr int32_t kStraight = 0;
constexpr int32_t kCurveStart = 1;
constexpr int32_t kCurveFirst = 2;
constexpr int32_t kCurveSecond = 3;
constexpr int32_t kCurveEnd = 4;

// Only the kind's number is read, so track and camera points share one walk.
template <typename Point, typename KindOf, typename RotationOf>
std::vector<SystemLine> Build(std::span<const Point> points, KindOf kindOf, RotationOf rotationOf,
                              bool withRotations) {
  std::vector<SystemLine> segments;
  const size_t count = points.size();
  const glm::vec3 zero(0.0f);
  size_t i = 0;
  while (i < count) {
    const int32_t kind = kindOf(points[i]);
    if ((kind == kStraight || kind == kCurveEnd) && i + 1 < count) {
      SystemLine& line = segments.emplace_back();
      line.SetPosition(true, points[i].Position, points[i + 1].Position, zero, zero);
      if (withRotations) line.SetRotation(rotationOf(points[i]), rotationOf(points[i + 1]));
      ++i;
    } else if (kind == kCurveStart) {
      // The bounds test comes first, so the three look-ahead reads stay inside the list.
      if (i + 3 < count && kindOf(points[i + 1]) == kCurveFirst && kindOf(points[i + 2]) == kCurveSecond &&
          kindOf(points[i + 3]) == kCurveEnd) {
        SystemLine& line = segments.emplace_back();
        line.SetPosition(false, points[i].Position, points[i + 1].Position, points[i + 2].Position,
                         points[i + 3].Position);
        // A curve takes the rotations of its two end points; those of the control points are not
        // used.
        if (withRotations) line.SetRotation(rotationOf(points[i]), rotationOf(points[i + 3]));
      }
      // Three and not four: a curve over points 1 to 4 continues at point 4, whose kind then
      // starts the straight to point 5. A broken curve skips the same distance but adds no
      // segment.
      i += 3;
    } else {
      ++i;
    }
  }
  return segments;
}

}  // namespace

std::vector<SystemLine> BuildPath(std::span<const TrackPointInfo> points) {
  return Build(
      points, [](const TrackPointInfo& point) { return static_cast<int32_t>(point.PointType); },
      [](const TrackPointInfo&) { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }, false);
}

std::vector<SystemLine> BuildPath(std::span<const CameraPointInfo> points, PathRotations rotations) {
  return Build(
      points, [](const CameraPointInfo& point) { return static_cast<int32_t>(point.PointType); },
      [](const CameraPointInfo& point) { return point.Rotation; }, rotations == PathRotations::With);
}

void PathFollower::Start(double clock) {
  segment_ = 0;
  segmentStart_ = clock;
  parameter_ = 0.0f;
  complete_ = path_.empty();
}

void PathFollower::Step(double clock) {
  if (path_.empty()) {
    complete_ = true;
    return;
  }
  // With length 10 and speed 5, half a second after the segment began gives 0.5 * 5 / 10 = 0.25.
  const float length = path_[segment_].Length();
  // A zero-length segment would divide by zero; it has nothing to walk, so it is passed at once.
  float parameter = length > 0.0f ? static_cast<float>(clock - segmentStart_) * speed_ / length : 1.0f;
  if (parameter >= 1.0f) {
    if (segment_ + 1 < path_.size()) {
      ++segment_;
      // The new segment is timed from this step, so one step enters at most one new segment.
      segmentStart_ = clock;
      parameter = 0.0f;
    } else {
      parameter = 1.0f;
      complete_ = true;
    }
  }
  parameter_ = parameter;
}

glm::vec3 PathFollower::Position() const {
  return path_.empty() ? glm::vec3(0.0f) : path_[segment_].GetPosition(parameter_);
}

glm::quat PathFollower::Rotation() const {
  return path_.empty() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : path_[segment_].GetRotation(parameter_);
}
