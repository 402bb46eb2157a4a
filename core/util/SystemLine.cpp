/*
 * Evaluates one path segment. SetPosition stores the points and measures the length once, by
 * distance for a straight and by summed chords for a curve; GetPosition and GetRotation then read
 * the stored values for a given t.
 */
#include "core/util/SystemLine.h"

#include <algorithm>
#include <glm/geometric.hpp>

glm::vec3 SystemCurve::GetBeizerCurvePoint(const glm::vec3& start, const glm::vec3& first,
                                           const glm::vec3& second, const glm::vec3& end, float t) {
  // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const float u = 1.0f - t;
  glm::vec3 point = start * u * u * u;
  point += first * 3.0f * t * u * u;
  point += second * 3.0f * t * t * u;
  point += end * t * t * t;
  return point;
}

void SystemLine::SetPosition(bool isStraight, const glm::vec3& point1, const glm::vec3& point2,
                             const glm::vec3& point3, const glm::vec3& point4) {
  // The shape and points must be stored before the length is measured, because the sampling below
  // calls GetPosition.
  _isStraight = isStraight;
  _positions = {point1, point2, point3, point4};
  _length = 0.0f;
  if (_isStraight) {
    _length = glm::distance(point1, point2);
    return;
  }
  // Coinciding points are no curve at all; sampling would only add up float rounding.
  if (point1 == point2 && point1 == point3 && point1 == point4) return;
  // 41 samples at t = 0, 0.025, ... summed as 40 chords; t accumulates in float as it always has, so
  // the last sample is just below 1.
  glm::vec3 previous = GetPosition(0.0f);
  // The first pass compares t = 0 with itself and adds nothing.
  for (float t = 0.0f; t <= 1.0f; t += 0.025f) {
    const glm::vec3 sample = GetPosition(t);
    _length += glm::distance(previous, sample);
    previous = sample;
  }
}

void SystemLine::SetRotation(const glm::quat& start, const glm::quat& end) {
  _rotations = {start, end};
}

glm::vec3 SystemLine::GetPosition(float t) const {
  if (_isStraight) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return _positions[0] + (_positions[1] - _positions[0]) * clamped;
  }
  return SystemCurve::GetBeizerCurvePoint(_positions[0], _positions[1], _positions[2], _positions[3], t);
}

glm::quat SystemLine::GetRotation(float t) const {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  const glm::quat& from = _rotations[0];
  glm::quat to = _rotations[1];
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative avoids turning the long way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat blended = from * (1.0f - clamped) + to * clamped;
  const float length = glm::length(blended);
  // Unset rotations are all zero and blend to length 0, which cannot be normalised. Written as a
  // negation, the test catches NaN too.
  if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return blended / length;
}
