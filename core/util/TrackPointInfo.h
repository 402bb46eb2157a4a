#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

// The kind of a key point of a stadium's path.
enum class PointTypeEnum : int32_t {
  GameStart = 0,    // first point; a straight runs from it to the next point
  CurveStart = 1,   // start of a cubic Bézier curve
  CurveFirst = 2,   // the curve's first control point
  CurveSecond = 3,  // the curve's second control point
  CurveEnd = 4,     // end of the curve; a straight runs from it to the next point
  GameEnd = 5,      // last point
};

// A key point of a stadium's path (paddock loop, track, result horse path), as the data assets store it.
struct TrackPointInfo {
  TrackPointInfo() = default;
  TrackPointInfo(PointTypeEnum pointType, const glm::vec3& pos) : PointType(pointType), Position(pos) {}

  PointTypeEnum PointType = PointTypeEnum::GameStart;
  glm::vec3 Position{0.0f, 0.0f, 0.0f};
};
