// Steady lobby frames allocate nothing (the program links the counting allocator).

#include <gtest/gtest.h>

#include <string>

#include "tests/lobby/LobbyFixture.h"
#include "tests/support/CountingAllocator.h"

namespace lobby_test {
namespace {

class LobbyAllocationTest : public LobbyTest {
 protected:
  // Allocations of `frames` client frames, the devserver left alone; the clock moves a frame's time
  // each frame, so the countdowns tick.
  long CountFrames(int frames) {
    const platform::TimeSpan step = platform::TimeSpan::FromSeconds(1.0 / 60.0);
    AllocationCounter counter;
    for (int i = 0; i < frames; ++i) {
      AdvanceClock(step);
      Engine().Step(1.0 / 60.0);
    }
    return counter.Allocations();
  }
  // A keep-alive of the connection may land in one window, so the best of three counts.
  long BestOfThree(int frames) {
    long best = CountFrames(frames);
    for (int attempt = 0; attempt < 2 && best > 0; ++attempt) best = std::min(best, CountFrames(frames));
    return best;
  }
};

TEST_F(LobbyAllocationTest, SteadyFramesWithTheMailPageAndTheCountdownsAllocateNothing) {
  settings_.stages.bettingSeconds = 600.0;
  ASSERT_NO_FATAL_FAILURE(Open());
  Server().MoveStadium(1, State::BETTING);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(Server().AddMail(UserNo(), "Mail", "Contents", Reward{10, 1, 1}));
  Tap(kTabs + "MailTab");
  ASSERT_TRUE(RunUntil([&] { return Data().MailListCount() == 101; }));
  ASSERT_TRUE(Settle());
  RunFor(0.5);
  // Two seconds of the mail page: its lines' days stay, nothing new is written.
  EXPECT_EQ(BestOfThree(120), 0);

  // Two seconds of the main page: the betting countdown changes its text twice.
  Tap(kTabs + "LobbyTab");
  RunFor(0.5);
  const std::string before = TextAt(kStadiums + "Stadium1/Countdown");
  EXPECT_EQ(BestOfThree(120), 0);
  EXPECT_NE(TextAt(kStadiums + "Stadium1/Countdown"), before);
}

}  // namespace
}  // namespace lobby_test
