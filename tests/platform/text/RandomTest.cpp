/*
 * Checks the seeded generator: a seed fixes the whole sequence, RangeInt leaves out its upper
 * bound, Range may reach its upper bound, and Value stays below 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/Random.h"

namespace platform {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  std::vector<int32_t> first, second, third;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.RangeInt(0, 1000));
    second.push_back(b.RangeInt(0, 1000));
    third.push_back(c.RangeInt(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
}

TEST(RandomTest, RangeIntStaysInItsBoundsAndReachesEveryValue) {
  Random random(7);
  std::array<int, 3> seen{};
  for (int i = 0; i < 3000; ++i) {
    const int32_t value = random.RangeInt(-1, 2);
    ASSERT_GE(value, -1);
    ASSERT_LT(value, 2);
    // Moves the values -1, 0 and 1 to the indices 0, 1 and 2.
    const int32_t slot = value + 1;
    ++seen[static_cast<std::size_t>(slot)];
  }
  for (const int count : seen) EXPECT_GT(count, 800);  // about 1000 each

  // An empty or reversed range gives its lower bound, so (5, 2) yields 5.
  EXPECT_EQ(random.RangeInt(5, 5), 5);
  EXPECT_EQ(random.RangeInt(5, 2), 5);
  // The width of this range, 2^32 - 1, does not fit in an int32_t, so signed subtraction of the
  // bounds would overflow.
  for (int i = 0; i < 100; ++i) {
    const int32_t wide = random.RangeInt(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
  }
}

TEST(RandomTest, FloatRanges) {
  Random random(9);
  for (int i = 0; i < 1000; ++i) {
    const float value = random.Range(1.0f, 2.0f);
    ASSERT_GE(value, 1.0f);
    ASSERT_LE(value, 2.0f);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
  }
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace platform
