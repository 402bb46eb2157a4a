/*
 * Checks the point and box tests on oriented boxes, each given by a centre, a rotation matrix and
 * half sizes. Touching counts as inside for points and as overlap for boxes.
 */
#include <gtest/gtest.h>

#include "platform/scene3d/BoxGeometry.h"

namespace platform {
namespace {

OrientedBox Box(const glm::vec3& center, const glm::vec3& halfSize, float yawDegrees = 0.0f) {
  return {center, glm::mat3_cast(Euler(0.0f, yawDegrees, 0.0f)), halfSize};
}

TEST(BoxGeometryTest, ContainsCountsFacesAsInside) {
  // Half sizes reach to both sides of the centre, so this box spans z from 1 to 5 and a point at
  // 0.9 is just outside.
  const OrientedBox box = Box({1.0f, 2.0f, 3.0f}, {0.5f, 1.0f, 2.0f});
  EXPECT_TRUE(Contains(box, {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Contains(box, {1.5f, 3.0f, 5.0f}));  // a corner
  EXPECT_FALSE(Contains(box, {1.51f, 2.0f, 3.0f}));
  EXPECT_FALSE(Contains(box, {1.0f, 2.0f, 0.9f}));
}

TEST(BoxGeometryTest, OverlapsBySeparatingAxes) {
  struct Case {
    const char* what;
    OrientedBox a;
    OrientedBox b;
    bool overlaps;
  };
  const glm::vec3 unit{1.0f};
  // In the diagonal gap, the centres lie 1.6 x sqrt(2) = 2.26 apart along the thin axis, where the
  // boxes reach only 0.2 + 0.71. Along x alone they would seem to overlap.
  const Case cases[] = {
      {"same place", Box({0, 0, 0}, unit), Box({0, 0, 0}, unit), true},
      {"faces touching", Box({0, 0, 0}, unit), Box({2, 0, 0}, unit), true},
      {"apart along x", Box({0, 0, 0}, unit), Box({2.1f, 0, 0}, unit), false},
      {"one inside the other", Box({0, 0, 0}, glm::vec3(10.0f)), Box({3, 3, 3}, unit), true},
      // A turned box reaches sqrt(2) along the diagonal, a plain one 1.
      {"turned corner reaches in", Box({0, 0, 0}, unit, 45.0f), Box({2.3f, 0, 0}, unit), true},
      {"turned corner falls short", Box({0, 0, 0}, unit, 45.0f), Box({2.5f, 0, 0}, unit), false},
      // Near diagonally but separated only along the turned box's own face axis.
      {"diagonal gap", Box({0, 0, 0}, {0.2f, 1.0f, 5.0f}, 45.0f), Box({1.6f, 0, -1.6f}, {0.5f, 0.5f, 0.5f}),
       false},
      {"apart in height", Box({0, 0, 0}, unit, 30.0f), Box({0, 2.5f, 0}, unit, 10.0f), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
    // The answer must not depend on which box supplies the axes first.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (swapped)";
  }
}

}  // namespace
}  // namespace platform
