#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "core/util/SystemLine.h"
#include "core/util/TrackPointInfo.h"

// The kind of a camera key point; the numbers match PointTypeEnum's 0 to 4.
enum class CameraPointType : int32_t {
  Straight = 0,
  CurveStart = 1,
  CurveFirst = 2,
  CurveSecond = 3,
  CurveEnd = 4,
};

// A camera key point: kind, position, and the camera's rotation there.
struct CameraPointInfo {
  CameraPointType PointType = CameraPointType::Straight;
  glm::vec3 Position{0.0f, 0.0f, 0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Whether the segments of a camera path take the points' rotations (paths whose users read positions
// only leave them out).
enum class PathRotations { Without, With };

// The path rule: a key-point list becomes segments. Kinds 0 and 4 start a straight to the next point;
// kind 1 followed by kinds 2, 3, 4 makes a Bézier curve through the four points; a kind 1 always
// passes over the next two points (the curve's end is visited next and starts the following
// straight); any other kind, and a straight's kind at the last point, makes nothing.
std::vector<SystemLine> BuildPath(std::span<const TrackPointInfo> points);
std::vector<SystemLine> BuildPath(std::span<const CameraPointInfo> points, PathRotations rotations);

// The follow rule: walks a segment list once per physics step at a constant parameter speed. The
// parameter on a segment is (clock - segment start) * speed / length; when it reaches 1 the follower
// moves to the start of the next segment and the overshoot is dropped, and at the end of the last
// segment it stays there, complete. A segment of length 0 counts as passed and an empty path as
// complete at once. The follower keeps a view of `path`, which must outlive it and not change.
class PathFollower {
 public:
  PathFollower(std::span<const SystemLine> path, float speed) : path_(path), speed_(speed) {}

  // Begins at the start of the first segment.
  void Start(double clock);
  // One physics step at the physics clock `clock`.
  void Step(double clock);

  bool IsComplete() const { return complete_; }
  bool IsEmpty() const { return path_.empty(); }
  int32_t SegmentIndex() const { return static_cast<int32_t>(segment_); }
  float Parameter() const { return parameter_; }
  // Where the follower stands now; the origin and the identity for an empty path.
  glm::vec3 Position() const;
  glm::quat Rotation() const;

 private:
  std::span<const SystemLine> path_;
  float speed_;
  size_t segment_ = 0;
  double segmentStart_ = 0.0;
  float parameter_ = 0.0f;
  bool complete_ = false;
};
