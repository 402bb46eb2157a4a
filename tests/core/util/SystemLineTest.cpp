#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/util/SystemLine.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(SystemLineTest, ANewSegmentIsEmpty) {
  const SystemLine line;
  EXPECT_FALSE(line.IsStraight());
  EXPECT_EQ(line.Length(), 0.0f);
  ExpectNear(line.GetPosition(0.5f), glm::vec3(0.0f));
  // No rotations were given: the identity rather than a division by zero.
  const glm::quat rotation = line.GetRotation(0.5f);
  EXPECT_EQ(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(SystemLineTest, StraightSegmentsClampTheirParameter) {
  SystemLine line;
  line.SetPosition(true, {0, 0, 0}, {3, 4, 0}, {100, 100, 100}, {-7, 8, 9});
  EXPECT_FLOAT_EQ(line.Length(), 5.0f);
  ExpectNear(line.GetPosition(0.5f), {1.5f, 2.0f, 0.0f});
  ExpectNear(line.GetPosition(1.5f), {3, 4, 0});
  ExpectNear(line.GetPosition(-1.0f), {0, 0, 0});
}

TEST(SystemLineTest, BezierPoints) {
  const glm::vec3 start(0, 0, 0), first(0, 10, 0), second(10, 10, 0), end(10, 0, 0);
  ExpectNear(SystemCurve::GetBeizerCurvePoint(start, first, second, end, 0.0f), start);
  ExpectNear(SystemCurve::GetBeizerCurvePoint(start, first, second, end, 1.0f), end);
  // At the middle: (start + 3 first + 3 second + end) / 8.
  ExpectNear(SystemCurve::GetBeizerCurvePoint(start, first, second, end, 0.5f), {5.0f, 7.5f, 0.0f});
  ExpectNear(SystemCurve::GetBeizerCurvePoint(start, first, second, end, 0.25f), {1.5625f, 5.625f, 0.0f});
}

TEST(SystemLineTest, CurveLengthsAndUnclampedParameter) {
  SystemLine line;
  line.SetPosition(false, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
  // 40 chords up to t just below 1, so a hair short of 3.
  EXPECT_NEAR(line.Length(), 3.0f, 1e-4f);
  EXPECT_LE(line.Length(), 3.0f);
  ExpectNear(line.GetPosition(0.0f), {0, 0, 0});
  ExpectNear(line.GetPosition(1.0f), {3, 0, 0});
  EXPECT_GT(line.GetPosition(1.2f).x, 3.0f);

  // A quarter circle of radius 10 drawn as a Bézier (control points 0.5523 r along the tangents):
  // 5 pi within the curve's and the chords' small shortfall.
  SystemLine arc;
  const float k = 5.523f;
  arc.SetPosition(false, {10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10});
  EXPECT_NEAR(arc.Length(), 15.708f, 0.02f);

  SystemLine point;
  point.SetPosition(false, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2});
  EXPECT_EQ(point.Length(), 0.0f);
  point.SetPosition(true, {2, 2, 2}, {2, 2, 2}, {}, {});
  EXPECT_EQ(point.Length(), 0.0f);
}

TEST(SystemLineTest, RotationsBlendAlongTheSegment) {
  SystemLine line;
  line.SetPosition(true, {0, 0, 0}, {10, 0, 0}, {}, {});
  line.SetRotation(Yaw(0.0f), Yaw(90.0f));
  const auto angle = [](const glm::quat& q) { return glm::degrees(glm::angle(q)); };
  EXPECT_NEAR(angle(line.GetRotation(0.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(angle(line.GetRotation(0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(angle(line.GetRotation(1.0f)), 90.0f, 1e-3f);
  EXPECT_NEAR(angle(line.GetRotation(2.0f)), 90.0f, 1e-3f);  // clamped
  EXPECT_NEAR(glm::length(line.GetRotation(0.3f)), 1.0f, 1e-6f);

  // Ends given with opposite signs still turn the short way.
  line.SetRotation(Yaw(0.0f), -Yaw(90.0f));
  EXPECT_NEAR(angle(line.GetRotation(0.5f)), 45.0f, 1e-3f);
}

}  // namespace
