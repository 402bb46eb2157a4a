// Counts heap allocations made by the paddock scene's steady frames (the program links the counting
// allocator).

#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"
#include "tests/support/SceneFixture.h"

namespace {

class ReadyAllocation : public SceneFixture {};

// The paddock with its walking horse, the betting countdown and the odds board open over it: the
// client's frames (the server left alone, so no message arrives) allocate nothing.
TEST_F(ReadyAllocation, SteadyPaddockFramesWithTheOddsBoardOpenAllocateNothing) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(EnterStadium(1));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  RunFor(2.0);  // the slide ends, first-use growth happens here

  AllocationCounter counter;
  for (int frame = 0; frame < 180; ++frame) Engine().Step(1.0 / 60.0);
  counter.Stop();
  EXPECT_EQ(counter.Allocations(), 0);
  EXPECT_TRUE(IsActive("Canvas/BettingStatusPage"));
}

}  // namespace
