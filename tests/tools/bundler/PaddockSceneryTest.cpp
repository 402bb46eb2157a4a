// The paddock built from its walking loop: the rails run beside the walk all the way round, and nothing
// solid stands on the ring or between the rails, where the horse walks and its camera rides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/bundler/PaddockScenery.h"

namespace {

using bundler::CoursePart;
using bundler::PaddockWidths;

// The stadiums' loops: straights along x, `scale` wide, walked anticlockwise seen from above, or the
// other way round when `mirrored`.
std::vector<TrackPointInfo> Loop(float scale, bool mirrored) {
  const float half = 10.0f * scale, far = 16.0f * scale, depth = 5.0f * scale, z = mirrored ? -1.0f : 1.0f;
  const float xz[10][2] = {{-2 * scale, -depth}, {half, -depth},      {far, -depth}, {far, depth},
                           {half, depth},        {-half, depth},      {-far, depth}, {-far, -depth},
                           {-half, -depth},      {-2 * scale, -depth}};
  const PointTypeEnum kinds[10] = {PointTypeEnum::GameStart,  PointTypeEnum::CurveStart,
                                   PointTypeEnum::CurveFirst, PointTypeEnum::CurveSecond,
                                   PointTypeEnum::CurveEnd,   PointTypeEnum::CurveStart,
                                   PointTypeEnum::CurveFirst, PointTypeEnum::CurveSecond,
                                   PointTypeEnum::CurveEnd,   PointTypeEnum::GameEnd};
  std::vector<TrackPointInfo> points;
  points.reserve(10);
  for (int i = 0; i < 10; ++i) points.emplace_back(kinds[i], glm::vec3(xz[i][0], 0.0f, z * xz[i][1]));
  return points;
}

// Distance on the ground from p to the closed walk.
float ToWalk(const std::vector<glm::vec3>& walk, const glm::vec3& p) {
  float nearest = 1e30f;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const glm::vec2 a(walk[i].x, walk[i].z), b(walk[(i + 1) % walk.size()].x, walk[(i + 1) % walk.size()].z);
    const glm::vec2 q(p.x, p.z), ab = b - a;
    const float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(q - (a + ab * t)));
  }
  return nearest;
}

bool InsideWalk(const std::vector<glm::vec3>& walk, const glm::vec3& p) {
  bool inside = false;
  for (std::size_t i = 0, j = walk.size() - 1; i < walk.size(); j = i++) {
    const glm::vec3 &a = walk[i], &b = walk[j];
    if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) inside = !inside;
  }
  return inside;
}

const CoursePart* Part(const std::vector<CoursePart>& parts, const std::string& name) {
  for (const CoursePart& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

struct Case {
  const char* name;
  float scale;
  bool mirrored;
};

class PaddockScenery : public ::testing::TestWithParam<Case> {};

TEST_P(PaddockScenery, RailsFollowTheWalkOnBothSidesAndNothingSolidStandsBetweenThem) {
  const std::vector<TrackPointInfo> loop = Loop(GetParam().scale, GetParam().mirrored);
  const PaddockWidths widths;
  const std::vector<CoursePart> parts = bundler::BuildPaddock(loop, widths);
  const std::vector<glm::vec3> walk = bundler::PaddockWalk(loop);
  ASSERT_GT(walk.size(), 100u);
  for (const char* name : {"Ground", "Lawn", "Ring", "Rails", "Stand", "Seats", "Roof", "Trunks", "Leaves"})
    ASSERT_NE(Part(parts, name), nullptr) << name;

  // Every rail vertex is at one rail's distance from the walk: the inner one inside, the outer outside.
  const auto& rails = Part(parts, "Rails")->mesh.Vertices();
  for (const glm::vec3& v : rails) {
    const float d = ToWalk(walk, v);
    const float expected = InsideWalk(walk, v) ? -widths.InnerRail() : widths.OuterRail();
    ASSERT_NEAR(d, expected, 0.15f) << v.x << ", " << v.z;
  }
  // ... and they run the whole way round: beside every step of the walk, a rail on either side.
  for (std::size_t i = 0; i < walk.size(); i += 7) {
    int inner = 0, outer = 0;
    for (const glm::vec3& v : rails) {
      if (glm::length(glm::vec2(v.x - walk[i].x, v.z - walk[i].z)) > widths.OuterRail() + 1.0f) continue;
      (InsideWalk(walk, v) ? inner : outer)++;
    }
    EXPECT_GT(inner, 0) << "no inner rail at step " << i;
    EXPECT_GT(outer, 0) << "no outer rail at step " << i;
  }

  // Trees, bushes, the stand and the hedge keep off the ring and the rails.
  for (const char* name : {"Stand", "Seats", "Roof", "Trunks", "Leaves", "Hedge"}) {
    for (const glm::vec3& v : Part(parts, name)->mesh.Vertices()) {
      const float d = ToWalk(walk, v);
      const float clear = InsideWalk(walk, v) ? -widths.InnerRail() : widths.OuterRail();
      ASSERT_GT(d, clear + 0.2f) << name << " at " << v.x << ", " << v.z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, PaddockScenery,
                         ::testing::Values(Case{"Small", 1.0f, false}, Case{"Large", 1.4f, false},
                                           Case{"Mirrored", 1.2f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PaddockSceneryLoop, ALoopOfFewerThanTenPointsBuildsNothing) {
  std::vector<TrackPointInfo> loop = Loop(1.0f, false);
  loop.resize(9);
  EXPECT_TRUE(bundler::BuildPaddock(loop).empty());
  EXPECT_TRUE(bundler::PaddockWalk(loop).empty());
}

}  // namespace
