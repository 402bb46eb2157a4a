#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// The side of a track direction d: up x d = (d.z, 0, -d.x), normalised; zero for a vertical or zero
// direction. The gate, the announcer boxes and the minimap goal boxes stand along it.
inline glm::vec3 TrackSide(const glm::vec3& d) {
  const glm::vec3 side{d.z, 0.0f, -d.x};
  const float length = glm::length(side);
  return length > 0.0f ? side / length : glm::vec3(0.0f);
}
