/*
 * Computes a horse's place between replay frames.
 */
#include "core/horse/ReplayInterpolation.h"

glm::vec3 ReplayPoint(std::span<const glm::vec3> positions, float t, std::size_t i) {
  const glm::vec3& p0 = positions[i];
  const glm::vec3& p1 = positions[i + 1];
  if (i + 2 < positions.size()) {
    const glm::vec3& p2 = positions[i + 2];
    // For 0, 1 and 4 on one axis, t = 0.5 gives 0.5 * 0 + 0.25 * 4 = 1, the middle frame.
    return p0 + t * (-3.0f * p0 + 4.0f * p1 - p2) + t * t * (2.0f * p0 - 4.0f * p1 + 2.0f * p2);
  }
  return platform::Lerp(p0, p1, t / kReplayFrameSeconds);
}
