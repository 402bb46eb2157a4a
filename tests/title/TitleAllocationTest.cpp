// The touch screen is where a player may leave the game standing: its frames must not touch the heap.
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "tests/support/CountingAllocator.h"
#include "tests/title/TitleFixture.h"

namespace {

class TitleAllocationTest : public TitleFixture {};

TEST_F(TitleAllocationTest, TouchScreenFramesAllocateNothing) {
  ServeBundles({{"commonui", 1}, {"gamescene", 1}});
  platform::Preferences::Shared().SetString("id", "saved-rider");
  platform::Preferences::Shared().SetInt("platform", 0);
  StartTitle();
  Server().SeedAccount("saved-rider", PlatformType::Guest, "Saved", 5000, 10, true);
  ASSERT_TRUE(RunUntilState(TitleStateEnum::TouchScreenState));
  for (int i = 0; i < 60; ++i) Frame();  // the screen settles; first-use growth happens here

  long allocations = 0;
  int found = 0;
  for (int i = 0; i < 120; ++i) {
    Server().Pump();  // the devserver shares the process; only the client's frames are counted
    AllocationCounter counter;
    engine_->Step(1.0 / 60.0);
    // What a script or the built-in player looks up each frame.
    if (engine_->Find("Canvas/TouchScreen") != nullptr &&
        engine_->FindObjectOfType<TitleManager>() != nullptr)
      ++found;
    allocations += counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(found, 120);
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::TouchScreenState);
}

}  // namespace
