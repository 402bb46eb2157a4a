#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/util/SystemLine.h"
#include "core/util/TrackPointInfo.h"

// A track's key line: the segments that the path rule makes of the key points, measured by arc length
// so that a runner can be placed at a distance along it.
class TrackLine {
 public:
  // Builds the segments by the game's path rule (the one the race scene uses): a straight from each
  // GameStart or CurveEnd to the next point, a cubic Bézier from each CurveStart followed by
  // CurveFirst, CurveSecond, CurveEnd. Zero-length segments are passed over.
  explicit TrackLine(const std::vector<TrackPointInfo>& points);

  bool Empty() const { return segments_.empty(); }
  float Length() const { return length_; }
  std::size_t SegmentCount() const { return segments_.size(); }
  bool IsStraight(std::size_t segment) const { return segments_[segment].line.IsStraight(); }
  float SegmentLength(std::size_t segment) const { return segments_[segment].length; }
  const SystemLine& Segment(std::size_t segment) const { return segments_[segment].line; }
  glm::vec3 Start() const;
  // The point and unit direction at distance d from the start. Beyond the end the line runs on
  // straight along its last direction; before the start it runs back along the first.
  glm::vec3 PointAt(float distance) const;
  glm::vec3 DirectionAt(float distance) const;
  // The side vector of a direction: (d.z, 0, -d.x) normalised.
  static glm::vec3 Side(const glm::vec3& direction);

 private:
  struct Piece {
    SystemLine line;
    float length = 0.0f;
    std::vector<float> arc;  // cumulative length at parameter i / (arc.size() - 1), curves only
  };
  static glm::vec3 Derivative(const Piece& piece, float t);
  // The piece and its parameter at a distance inside [0, length_].
  std::pair<const Piece*, float> Locate(float distance) const;

  std::vector<Piece> segments_;
  std::vector<float> starts_;  // distance at which each segment begins
  float length_ = 0.0f;
};

// An oval whose straights run along world x (first straight towards +x from the origin) with a key line
// of exactly `raceLength` metres: a first straight, a turn, the back straight that makes up the length,
// a turn and the run-in (both straights at least 150 m). The track content is made this way; the server
// also falls back on it for a track without content.
std::vector<TrackPointInfo> MakeOvalTrack(float raceLength, float curveRadius = 40.0f,
                                          float firstStraight = 200.0f, float lastStraight = 200.0f);

// What the track table says of a track, measured on its key line in whole metres: the race length, the
// last straight (from the last curve's end to the finish) and all curves together.
struct TrackMeasure {
  int32_t track = 0;
  int32_t straight = 0;
  int32_t curve = 0;
};
TrackMeasure MeasureTrack(const TrackLine& line);

// What the game's parts assume of a race track's key line, each broken rule as a sentence: a path at
// all, key points at height 0, straights along world x (the trigger boxes along them are not rotated),
// first and last straights of at least 150 m.
std::vector<std::string> CheckTrackShape(const std::vector<TrackPointInfo>& points);
