#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "core/util/PathRule.h"

namespace {

using Kind = PointTypeEnum;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<TrackPointInfo> Points(std::initializer_list<int32_t> kinds) {
  std::vector<TrackPointInfo> points;
  float x = 0.0f;
  for (int32_t kind : kinds) points.emplace_back(static_cast<Kind>(kind), glm::vec3(x++, 0.0f, 0.0f));
  return points;
}

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// An oval with its straights along x: 150 m out along +x, a half turn of radius 30, back along -x, a
// second half turn, and the finish straight again. Each half turn is one Bézier whose middle lies on
// the circle.
std::vector<TrackPointInfo> Oval() {
  return {
      {Kind::GameStart, {0, 0, 0}},      {Kind::CurveStart, {150, 0, 0}},  {Kind::CurveFirst, {190, 0, 0}},
      {Kind::CurveSecond, {190, 0, 60}}, {Kind::CurveEnd, {150, 0, 60}},   {Kind::CurveStart, {0, 0, 60}},
      {Kind::CurveFirst, {-40, 0, 60}},  {Kind::CurveSecond, {-40, 0, 0}}, {Kind::CurveEnd, {0, 0, 0}},
      {Kind::GameEnd, {150, 0, 0}},
  };
}

TEST(PathRuleTest, AnOvalBecomesStraightsAndCurves) {
  const std::vector<TrackPointInfo> oval = Oval();
  const std::vector<SystemLine> path = BuildPath(oval);
  ASSERT_EQ(path.size(), 5u);
  const bool straight[] = {true, false, true, false, true};
  for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(path[k].IsStraight(), straight[k]) << k;

  EXPECT_FLOAT_EQ(path[0].Length(), 150.0f);
  EXPECT_FLOAT_EQ(path[2].Length(), 150.0f);
  ExpectNear(path[2].GetPosition(0.5f), {75, 0, 60});   // the back straight runs along -x
  ExpectNear(path[1].GetPosition(0.5f), {180, 0, 30});  // the turn's middle, radius 30 out
  ExpectNear(path[3].GetPosition(0.5f), {-30, 0, 30});
  // Half a circle of radius 30 (a single Bézier runs a little wide of it).
  EXPECT_NEAR(path[1].Length(), 94.25f, 1.5f);
  EXPECT_FLOAT_EQ(path[1].Length(), path[3].Length());
  // Segments join end to start.
  for (size_t k = 0; k + 1 < path.size(); ++k)
    ExpectNear(path[k].GetPosition(1.0f), path[k + 1].GetPosition(0.0f));
}

TEST(PathRuleTest, KindsDecideTheSegments) {
  struct Case {
    std::initializer_list<int32_t> kinds;
    std::vector<bool> straight;  // one entry per segment made
    std::vector<float> startX;   // where each starts (point k sits at x = k)
  };
  const Case cases[] = {
      // A kind 0 at the last point makes nothing.
      {{0, 1, 2, 3, 4, 0, 0}, {true, false, true, true}, {0, 1, 4, 5}},
      {{1, 2, 3}, {}, {}},             // a curve cut short at the end of the list
      {{1, 0, 0, 0, 0}, {true}, {3}},  // a broken curve passes over the next two points
      {{2, 3, 5, 5}, {}, {}},          // control points out of place, and GameEnd
      {{4, 1, 2, 3, 4}, {true, false}, {0, 1}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TrackPointInfo> points = Points(c.kinds);
    const std::vector<SystemLine> path = BuildPath(points);
    ASSERT_EQ(path.size(), c.straight.size()) << points.size();
    for (size_t k = 0; k < path.size(); ++k) {
      EXPECT_EQ(path[k].IsStraight(), c.straight[k]);
      EXPECT_FLOAT_EQ(path[k].GetPosition(0.0f).x, c.startX[k]);
    }
  }
}

TEST(PathRuleTest, CameraPathsCarryRotationsWhenAsked) {
  const std::vector<CameraPointInfo> points = {
      {CameraPointType::Straight, {0, 0, 0}, Yaw(0)},
      {CameraPointType::CurveStart, {10, 0, 0}, Yaw(10)},
      {CameraPointType::CurveFirst, {20, 0, 0}, Yaw(500)},
      {CameraPointType::CurveSecond, {20, 0, 10}, Yaw(500)},
      {CameraPointType::CurveEnd, {10, 0, 10}, Yaw(90)},
  };
  const std::vector<SystemLine> turned = BuildPath(points, PathRotations::With);
  ASSERT_EQ(turned.size(), 2u);
  const auto angle = [](const glm::quat& q) { return glm::degrees(glm::angle(q)); };
  EXPECT_NEAR(angle(turned[0].GetRotation(1.0f)), 10.0f, 1e-3f);
  // A curve turns from its start point's rotation to its end point's; the control points' are unused.
  EXPECT_NEAR(angle(turned[1].GetRotation(0.0f)), 10.0f, 1e-3f);
  EXPECT_NEAR(angle(turned[1].GetRotation(1.0f)), 90.0f, 1e-3f);

  const std::vector<SystemLine> plain = BuildPath(points, PathRotations::Without);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[1].GetRotation(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Two straights of 10 m along x walked at 10 m/s: each takes one second of the physics clock.
class PathFollowerTest : public ::testing::Test {
 protected:
  static std::vector<SystemLine> Straights(std::initializer_list<float> ends) {
    std::vector<SystemLine> path;
    float from = 0.0f;
    for (float to : ends) {
      path.emplace_back().SetPosition(true, {from, 0, 0}, {to, 0, 0}, {}, {});
      from = to;
    }
    return path;
  }
};

TEST_F(PathFollowerTest, TheOvershootAtASegmentEndIsDropped) {
  const std::vector<SystemLine> path = Straights({10, 20});
  PathFollower follower(path, 10.0f);
  follower.Start(0.0);
  EXPECT_FLOAT_EQ(follower.Position().x, 0.0f);

  follower.Step(0.98);
  EXPECT_EQ(follower.SegmentIndex(), 0);
  EXPECT_NEAR(follower.Position().x, 9.8f, 1e-4f);

  // 0.98 -> 1.05 on a middle segment: the start of the next one, not 0.05 into it.
  follower.Step(1.05);
  EXPECT_EQ(follower.SegmentIndex(), 1);
  EXPECT_FLOAT_EQ(follower.Parameter(), 0.0f);
  EXPECT_FLOAT_EQ(follower.Position().x, 10.0f);
  EXPECT_FALSE(follower.IsComplete());

  // The next segment's clock began at 1.05.
  follower.Step(1.55);
  EXPECT_NEAR(follower.Position().x, 15.0f, 1e-4f);

  // Past the end of the last segment: it stays at the end, complete.
  follower.Step(2.10);
  EXPECT_TRUE(follower.IsComplete());
  EXPECT_FLOAT_EQ(follower.Parameter(), 1.0f);
  EXPECT_FLOAT_EQ(follower.Position().x, 20.0f);
  follower.Step(5.0);
  EXPECT_FLOAT_EQ(follower.Position().x, 20.0f);
}

TEST_F(PathFollowerTest, AZeroLengthSegmentIsPassed) {
  // Two quarter turns joined end to start give such a segment between them; so do repeated points.
  const std::vector<SystemLine> path = Straights({10, 10, 20});
  ASSERT_EQ(path[1].Length(), 0.0f);
  PathFollower follower(path, 10.0f);
  follower.Start(0.0);
  follower.Step(1.0);
  EXPECT_EQ(follower.SegmentIndex(), 1);
  follower.Step(1.02);
  EXPECT_EQ(follower.SegmentIndex(), 2);
  EXPECT_FLOAT_EQ(follower.Position().x, 10.0f);
  follower.Step(1.52);
  EXPECT_NEAR(follower.Position().x, 15.0f, 1e-4f);

  // A zero-length last segment completes the path instead of stalling on NaN.
  const std::vector<SystemLine> stub = Straights({0});
  PathFollower still(stub, 10.0f);
  still.Start(0.0);
  still.Step(0.02);
  EXPECT_TRUE(still.IsComplete());
  EXPECT_FLOAT_EQ(still.Position().x, 0.0f);
}

TEST_F(PathFollowerTest, AnEmptyPathIsCompleteAtOnce) {
  const std::vector<SystemLine> empty;
  PathFollower follower(empty, 10.0f);
  follower.Start(3.0);
  EXPECT_TRUE(follower.IsComplete());
  EXPECT_TRUE(follower.IsEmpty());
  follower.Step(3.02);
  EXPECT_TRUE(follower.IsComplete());
  EXPECT_EQ(follower.Position(), glm::vec3(0.0f));
  EXPECT_EQ(follower.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PathFollowerTest, FollowingTheOvalAtConstantParameterSpeed) {
  const std::vector<TrackPointInfo> oval = Oval();
  const std::vector<SystemLine> path = BuildPath(oval);
  PathFollower follower(path, 15.0f);
  follower.Start(0.0);
  double clock = 0.0;
  int32_t steps = 0;
  while (!follower.IsComplete() && steps < 100000) {
    clock += 0.02;
    follower.Step(clock);
    ++steps;
    EXPECT_LE(follower.Position().z, 60.0f + 1e-3f);
  }
  ASSERT_TRUE(follower.IsComplete());
  ExpectNear(follower.Position(), {150, 0, 0});
  // About length / speed seconds, give or take the steps dropped at the four joins.
  float length = 0.0f;
  for (const SystemLine& line : path) length += line.Length();
  EXPECT_NEAR(clock, length / 15.0f, 5 * 0.02 + 1e-6);
}

TEST_F(PathFollowerTest, RotationsFollowTheParameter) {
  const std::vector<CameraPointInfo> points = {{CameraPointType::Straight, {0, 0, 0}, Yaw(0)},
                                               {CameraPointType::Straight, {10, 0, 0}, Yaw(90)}};
  const std::vector<SystemLine> path = BuildPath(points, PathRotations::With);
  PathFollower follower(path, 10.0f);
  follower.Start(0.0);
  follower.Step(0.5);
  EXPECT_NEAR(glm::degrees(glm::angle(follower.Rotation())), 45.0f, 1e-3f);
}

}  // namespace
