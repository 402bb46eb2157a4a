/*
 * Tests points and boxes against oriented boxes by projecting onto axes and comparing lengths.
 * Overlaps tries candidate axes through SeparatedAlong, which sizes both boxes with
 * ProjectedRadius; a single axis with a gap settles the answer.
 */
#include "platform/scene3d/BoxGeometry.h"

#include <cmath>

namespace platform {
namespace {

// Slack for rounding in the transforms, so that a point exactly on a face stays inside.
constexpr float kEpsilon = 1e-5f;

// Sums what each half edge contributes along the axis, which must have unit length for the sum to
// be a distance.
float ProjectedRadius(const OrientedBox& box, const glm::vec3& axis) {
  return box.halfSize.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfSize.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfSize.z * std::abs(glm::dot(box.axes[2], axis));
}

bool SeparatedAlong(const OrientedBox& a, const OrientedBox& b, const glm::vec3& axis) {
  const float length = glm::length(axis);
  if (length < kEpsilon) return false;  // parallel edges: a face axis covers this case
  const glm::vec3 unit = axis / length;
  const float distance = std::abs(glm::dot(b.center - a.center, unit));
  return distance > ProjectedRadius(a, unit) + ProjectedRadius(b, unit) + kEpsilon;
}

}  // namespace

bool Contains(const OrientedBox& box, const glm::vec3& point) {
  const glm::vec3 offset = point - box.center;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(glm::dot(offset, box.axes[i])) > box.halfSize[i] + kEpsilon) return false;
  }
  return true;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  for (int i = 0; i < 3; ++i) {
    if (SeparatedAlong(a, b, a.axes[i]) || SeparatedAlong(a, b, b.axes[i])) return false;
  }
  // Boxes can miss each other edge to edge with no gap along a face normal, so the nine edge cross
  // products are tested too.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (SeparatedAlong(a, b, glm::cross(a.axes[i], b.axes[j]))) return false;
    }
  }
  return true;
}

}  // namespace platform
