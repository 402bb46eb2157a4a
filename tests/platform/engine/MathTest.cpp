/*
 * Checks the rotation, interpolation and distance helpers against values worked out by hand.
 * Rotations are mostly compared by turning an axis with them or by the angle between them, because
 * a quaternion and its negative are the same rotation and comparing their components could fail
 * for equal turns.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace engine_test {
namespace {

using namespace platform;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(EngineMath, YawTurnsForwardTowardsRight) {
  ExpectNear(Euler(0.0f, 90.0f, 0.0f) * kVectorForward, kVectorRight);
  ExpectNear(Euler(90.0f, 0.0f, 0.0f) * kVectorForward, -kVectorUp);  // positive pitch looks down
  ExpectNear(AngleAxis(90.0f, kVectorUp) * kVectorForward, kVectorRight);
  const glm::vec3 degrees{10.0f, 250.0f, 30.0f};
  ExpectNear(EulerAngles(Euler(degrees)), degrees);
  // Angles are read back in the range from 0 to 360, so -10 becomes 350 and -30 becomes 330.
  ExpectNear(EulerAngles(Euler(-10.0f, -30.0f, 0.0f)), {350.0f, 330.0f, 0.0f});
}

TEST(EngineMath, LookRotationFacesForwardWithUpAsHint) {
  // The inputs need not have unit length. The last one is parallel to up, where the cross product
  // is zero and no side vector is defined, so only its forward direction is checked.
  const glm::vec3 cases[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 5.0f, 0.0f}};
  for (const glm::vec3& forward : cases) {
    const glm::quat look = LookRotation(forward);
    ExpectNear(look * kVectorForward, glm::normalize(forward));
    // The side vector of a direction d is cross(up, d): (d.z, 0, -d.x), normalised.
    if (forward.x != 0.0f || forward.z != 0.0f) {
      ExpectNear(look * kVectorRight, glm::normalize(glm::vec3(forward.z, 0.0f, -forward.x)));
    }
  }
  // A zero vector has no direction; the result is the identity rotation, written with w first.
  EXPECT_EQ(LookRotation(glm::vec3(0.0f)), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(EngineMath, InterpolationIsClampedAndTakesTheShortArc) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // An empty range would mean dividing by zero; the result is 0 instead.
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  ExpectNear(Slerp(Euler(0, 0, 0), Euler(0, 90, 0), 0.5f) * kVectorForward, Euler(0, 45, 0) * kVectorForward);
  ExpectNear(NLerp(Euler(0, 0, 0), Euler(0, 90, 0), 0.5f) * kVectorForward, Euler(0, 45, 0) * kVectorForward);
  // 350 degrees and -10 are the same turn: the way between 0 and 350 passes 355, not 175.
  EXPECT_NEAR(Angle(Slerp(Euler(0, 0, 0), Euler(0, 350, 0), 0.5f), Euler(0, -5, 0)), 0.0f, 0.05f);
  // The minus negates the quaternion, not the angle, so this is still a turn of 10 degrees, and
  // halfway is 5. Blending without first matching the signs would go the long way round.
  EXPECT_NEAR(Angle(NLerp(Euler(0, 0, 0), -Euler(0, 10, 0), 0.5f), Euler(0, 5, 0)), 0.0f, 0.05f);
}

TEST(EngineMath, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Only 1 is left to go, less than the allowed 3, so it lands on the target.
  EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  ExpectNear(MoveTowards(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 4.0f), {0.0f, 0.0f, 4.0f});
  ExpectNear(MoveTowards(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 4.0f), {1.0f, 0.0f, 0.0f});
  // The differences are 3, 4 and 0, and the root of 9 + 16 is 5.
  EXPECT_FLOAT_EQ(Distance({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 3.0f}), 5.0f);
}

}  // namespace
}  // namespace engine_test
