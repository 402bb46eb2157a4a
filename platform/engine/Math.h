#pragma once

// The engine's maths: glm underneath, the game-facing functions on top. Include glm only through this
// header so that every file sees the same configuration (the build also sets these for every user of
// the engine library).
//
// Conventions: y is up, +z is forward and +x is right (the side vector of a direction d is
// cross(up, d) = (d.z, 0, -d.x)). Angles given to these functions are in degrees; a positive yaw turns
// forward towards right. Rotations are unit quaternions, composed right to left (q2 * q1 applies q1
// first).

#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT  // vectors start at zero and quaternions at identity
#endif
#ifndef GLM_FORCE_SILENT_WARNINGS
#define GLM_FORCE_SILENT_WARNINGS
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

inline constexpr glm::vec3 kVectorUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kVectorForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kVectorRight{1.0f, 0.0f, 0.0f};

// A colour with components in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};

float Clamp01(float value);
// Linear interpolation with t clamped to 0..1.
float Lerp(float from, float to, float t);
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
Color Lerp(const Color& from, const Color& to, float t);
// Where value lies between from and to, clamped to 0..1 (0 when from equals to).
float InverseLerp(float from, float to, float value);

// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float Distance(const glm::vec3& a, const glm::vec3& b);

// Rotation by the given angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
glm::quat Euler(float xDegrees, float yDegrees, float zDegrees);
glm::quat Euler(const glm::vec3& degrees);
// The inverse of Euler: angles in degrees, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation that turns +z to forward with +y as close to up as possible. A zero forward gives
// the identity; a forward parallel to up uses +z (or +x) as the up hint instead.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kVectorUp);
// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t);
// Spherical interpolation along the shorter arc, t clamped to 0..1.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// The angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);

}  // namespace platform
