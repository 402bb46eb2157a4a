#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/util/TrackLine.h"
#include "tools/bundler/Picture.h"

namespace bundler {

// The world rectangle (x and z) that a minimap picture shows: its lower left corner is (low.x, low.y)
// in world x and z, its upper right (high.x, high.y). A point's place in the picture is its fraction of
// the rectangle from the lower left, so picture x grows with world x and picture y with world z.
struct MinimapRect {
  glm::vec2 low{0.0f};
  glm::vec2 high{0.0f};
  glm::vec2 Fraction(const glm::vec3& world) const;
};

inline constexpr int kRaceMinimapWidth = 320;
inline constexpr int kRaceMinimapHeight = 128;
inline constexpr int kPaddockMinimapSize = 160;

// The rectangle around a course (its outer rail and a margin), widened to the picture's proportions.
MinimapRect RectAround(const std::vector<glm::vec3>& outline, float margin, float aspect);

// The race minimap: the course drawn from its key line as a turf band with white rails on a
// translucent panel, the finish marked in red.
Picture DrawRaceMinimap(const TrackLine& line, float turfWidth, const MinimapRect& rect);
// The paddock minimap: the walking loop on a small panel, its start marked.
Picture DrawPaddockMinimap(const std::vector<glm::vec3>& loop, const MinimapRect& rect);
// The goal flag shown on the race minimap: a small chequered flag.
Picture DrawGoalFlag();

}  // namespace bundler
