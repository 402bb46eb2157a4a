// Counts the heap allocations of steady race frames (the program links the counting allocator).

#include <gtest/gtest.h>

#include "core/ui/CoinBurst.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "race/RaceManager.h"
#include "race/RaceStates.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/SceneFixture.h"

namespace {

class RaceAllocationTest : public SceneFixture {
 protected:
  // Signs in and runs a race until its horses have been running for three seconds: the count-down gone,
  // the page's slots taken, the first camera running.
  RaceManager* RunningRace() {
    StartServer();
    if (!HasFatalFailure()) SignIn();
    if (!HasFatalFailure()) StartRace(1);
    if (HasFatalFailure()) return nullptr;
    RaceManager* manager = FindComponent<RaceManager>();
    if (manager == nullptr) {
      ADD_FAILURE() << "no race manager";
      return nullptr;
    }
    if (!RunUntil([&] { return manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::StartRace); },
                  std::chrono::seconds(60))) {
      ADD_FAILURE() << "the race did not start";
      return nullptr;
    }
    RunFor(3.0);
    return manager;
  }
};

// Twelve horses running with the cameras, the page, the markers and the minimap: frames of the engine
// alone (the devserver is not pumped while counting) allocate nothing, new replay frames included.
TEST_F(RaceAllocationTest, SteadyRaceFramesAllocateNothing) {
  settings_.entrantCount = 12;
  RaceManager* manager = RunningRace();
  ASSERT_NE(manager, nullptr);
  ASSERT_GE(manager->CameraManager().StateIndex(), 1);
  AllocationCounter counter;
  for (int frame = 0; frame < 180; ++frame) Engine().Step(1.0 / 60.0);
  counter.Stop();
  EXPECT_EQ(manager->RaceStateIndex(), static_cast<int32_t>(RaceStateEnum::StartRace));
  EXPECT_EQ(counter.Allocations(), 0);
}

// The result's coin burst, over the running race, moves and fades its coins every frame on what it set
// up when it showed.
TEST_F(RaceAllocationTest, TheCoinBurstAllocatesNothingWhileItFlies) {
  ASSERT_NE(RunningRace(), nullptr);
  auto effect = AssetBundleLoader::InstantiateAssetBundle("uieffect", "ResultEffect");
  ASSERT_TRUE(effect) << effect.Error();
  auto* burst = (*effect)->GetComponent<CoinBurst>();
  ASSERT_NE(burst, nullptr);
  Engine().Step(1.0 / 60.0);
  AllocationCounter counter;
  for (int frame = 0; frame < 60; ++frame) Engine().Step(1.0 / 60.0);
  counter.Stop();
  EXPECT_GT(burst->Elapsed(), 0.9);
  EXPECT_FALSE(burst->IsFinished());
  EXPECT_EQ(counter.Allocations(), 0);
}

}  // namespace
