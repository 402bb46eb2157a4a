#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/util/SystemLine.h"

// A key point of a track: kind (GameStart 0, CurveStart 1, CurveFirst 2, CurveSecond 3, CurveEnd 4,
// GameEnd 5) and world position at height 0.
struct TrackKeyPoint {
  int32_t kind = 0;
  glm::vec3 position{0.0f};
};

// A track's key line: the segments that the path rule makes of the key points, measured by arc length
// so that a runner can be placed at a distance along it.
class TrackLine {
 public:
  // Builds the segments by the game's path rule (the one the race scene uses): a straight from each
  // GameStart or CurveEnd to the next point, a cubic Bézier from each CurveStart followed by
  // CurveFirst, CurveSecond, CurveEnd. Zero-length segments are passed over.
  explicit TrackLine(const std::vector<TrackKeyPoint>& points);

  bool Empty() const { return segments_.empty(); }
  float Length() const { return length_; }
  std::size_t SegmentCount() const { return segments_.size(); }
  glm::vec3 Start() const;
  // The point and unit direction at distance d from the start. Beyond the end the line runs on
  // straight along its last direction; before the start it runs back along the first.
  glm::vec3 PointAt(float distance) const;
  glm::vec3 DirectionAt(float distance) const;
  // The side vector of a direction: (d.z, 0, -d.x) normalised.
  static glm::vec3 Side(const glm::vec3& direction);

 private:
  struct Segment {
    SystemLine line;
    float length = 0.0f;
    std::vector<float> arc;  // cumulative length at parameter i / (arc.size() - 1), curves only
  };
  static glm::vec3 Derivative(const Segment& segment, float t);
  // The segment and its parameter at a distance inside [0, length_].
  std::pair<const Segment*, float> Locate(float distance) const;

  std::vector<Segment> segments_;
  std::vector<float> starts_;  // distance at which each segment begins
  float length_ = 0.0f;
};

// An oval whose straights run along world x (first straight towards +x from the origin), first and
// last straights of at least 150 m, with a key line of exactly `raceLength` metres (>= 700).
std::vector<TrackKeyPoint> MakeOvalTrack(float raceLength, float curveRadius = 40.0f);

// Reads a track's key points from {"TrackPoints": [{"PointType": k, "Position": {"x":..,"y":..,"z":..}}]}
// (a position may also be [x, y, z]). nullopt with a reason on malformed input.
std::optional<std::vector<TrackKeyPoint>> ParseTrackPoints(const std::string& text, std::string& error);
// Looks for "<folder>/track/<n>/<n>_Track.json", then "<folder>/<n>_Track.json".
std::optional<std::vector<TrackKeyPoint>> LoadTrackPoints(const std::filesystem::path& folder,
                                                          int32_t trackNo, std::string& error);
