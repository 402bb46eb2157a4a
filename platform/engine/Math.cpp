/*
 * Implements interpolation, stepping and rotation helpers on top of glm as free functions without
 * shared state. Inputs that would lead to a division by almost zero or leave the domain of asin or
 * acos are caught first, and the rotation builders then fall back to the identity or another axis.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kEpsilon = 1e-6f;

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here, while 450 becomes 90.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
  return from + (to - from) * Clamp01(t);
}

glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * Clamp01(t);
}

Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

float InverseLerp(float from, float to, float value) {
  if (std::abs(to - from) < kEpsilon) return 0.0f;
  return Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  // copysign gives the step the direction of the target: from 5 towards 2 by 1 the result is 4.
  return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 offset = target - current;
  const float distance = glm::length(offset);
  // The epsilon test protects the division below when maxDelta is smaller still than a tiny
  // distance.
  if (distance <= maxDelta || distance < kEpsilon) return target;
  return current + offset / distance * maxDelta;
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(a - b);
}

glm::quat Euler(float xDegrees, float yDegrees, float zDegrees) {
  const glm::quat x = glm::angleAxis(glm::radians(xDegrees), kVectorRight);
  const glm::quat y = glm::angleAxis(glm::radians(yDegrees), kVectorUp);
  const glm::quat z = glm::angleAxis(glm::radians(zDegrees), kVectorForward);
  return y * x * z;
}

glm::quat Euler(const glm::vec3& degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
  // Decompose R = Ry * Rx * Rz: the forward axis gives yaw and pitch, the right axis gives roll.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[2][1] is the y of the turned forward axis: a pitch of 30 degrees lowers it to -0.5, so the
  // sine is 0.5. Rounding can push the value just past 1, where asin would give NaN.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(sinPitch) < 1.0f - kEpsilon) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  // asin yields -90 to 90, so an upward pitch of -30 comes out as 330.
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const float length = glm::length(axis);
  if (length < kEpsilon) return glm::quat();
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < kEpsilon) return glm::quat();
  const glm::vec3 f = forward / length;
  glm::vec3 right = glm::cross(up, f);
  // For a forward of (0, 1, 0) with the default up, the cross product is zero. f.z is 0, so +z
  // serves as the hint, right becomes (-1, 0, 0) and trueUp is +z.
  if (glm::length(right) < kEpsilon) {
    // Up is parallel to forward (or zero): any perpendicular up will do.
    right = glm::cross(std::abs(f.z) < 0.9f ? kVectorForward : kVectorRight, f);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  // The columns are where +x, +y and +z end up, which is what makes this matrix the wanted
  // rotation.
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t) {
  const float clamped = Clamp01(t);
  // q and -q are the same rotation; flipping the sign when the dot product is negative picks the
  // shorter way round.
  const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - clamped) + target * clamped);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  // glm::slerp already takes the shorter arc.
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
  return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace platform
