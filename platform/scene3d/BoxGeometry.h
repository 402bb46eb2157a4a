#pragma once

#include "platform/engine/Math.h"

namespace platform {

// A box in the world: centre, three unit axes and the half size along each.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // columns: the box's x, y and z directions
  glm::vec3 halfSize{0.0f};
};

// Touching counts as inside.
bool Contains(const OrientedBox& box, const glm::vec3& point);
// By the separating axis test; touching counts as overlapping.
bool Overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace platform
