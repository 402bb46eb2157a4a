#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class SystemCurve {
 public:
  SystemCurve() = delete;

  // The cubic Bézier point at t (not clamped).
  static glm::vec3 GetBeizerCurvePoint(const glm::vec3& start, const glm::vec3& first,
                                       const glm::vec3& second, const glm::vec3& end, float t);
};

// One segment of a path: straight, or a cubic Bézier curve, with a start and an end rotation and its
// length. Built once when its owner starts; GetPosition and GetRotation run every physics step and
// allocate nothing.
class SystemLine {
 public:
  SystemLine() = default;

  // Straight: point1 to point2 (point3 and point4 are kept but never read). Curve: start, first control
  // point, second control point, end. Computes the length.
  void SetPosition(bool isStraight, const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& point3,
                   const glm::vec3& point4);
  void SetRotation(const glm::quat& start, const glm::quat& end);

  // Straight: t clamped to 0..1; curve: the Bézier point at t, not clamped.
  glm::vec3 GetPosition(float t) const;
  // Normalised linear interpolation along the shorter arc, t clamped to 0..1; the identity while the
  // segment has no rotations.
  glm::quat GetRotation(float t) const;

  float Length() const { return _length; }
  bool IsStraight() const { return _isStraight; }

 private:
  bool _isStraight = false;
  std::array<glm::vec3, 4> _positions{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};
  std::array<glm::quat, 2> _rotations{glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::quat(0.0f, 0.0f, 0.0f, 0.0f)};
  float _length = 0.0f;
};
