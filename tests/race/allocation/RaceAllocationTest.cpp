// Counts the heap allocations of steady race frames (the program links the counting allocator).

#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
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

// Every ticket of a twelve-horse race at the stadium's largest stake, so that each change of the
// leaders refills all the paying rows.
RepalyBettingData EveryTicket() {
  constexpr int64_t kStake = 10000;
  RepalyBettingData bets;
  for (int16_t first = 1; first <= 12; ++first) {
    bets.goldWin_.Set(first, kStake);
    bets.winPayoutRatio_.Set(first, GoldOdds(kStake, 12.5f + static_cast<float>(first)));
    bets.goldShow_.Set(first, kStake);
    bets.showsPayoutRatio_.Set(first, GoldOdds(kStake, 1.25f * static_cast<float>(first)));
    for (int16_t second = 1; second <= 12; ++second) {
      if (second == first) continue;
      const Pair<int16_t, int16_t> lanes(first, second);
      bets.goldExacta_.Set(lanes, kStake);
      bets.exactaPayoutRatio_.Set(lanes, GoldOdds(kStake, 101.5f));
      if (first > second) continue;
      bets.goldQunella_.Set(lanes, kStake);
      bets.quinellaPayoutRatio_.Set(lanes, GoldOdds(kStake, 33.75f));
    }
  }
  return bets;
}

// A whole race of twelve horses, from the first frame after the gate opened to the result popup: the
// horses' first entries into the track's triggers, the paying rows following the leaders, the hooves,
// the crowd and the commentary allocate nothing either.
TEST_F(RaceAllocationTest, AWholeRaceAllocatesNothing) {
  settings_.entrantCount = 12;
  StartServer();
  SignIn();
  StartRace(1);
  ASSERT_FALSE(HasFatalFailure());
  GameDataManager::Instance()->SetUserRaceBettingDataList(EveryTicket());
  RaceManager* manager = FindComponent<RaceManager>();
  ASSERT_NE(manager, nullptr);
  const auto state = [manager] { return static_cast<RaceStateEnum>(manager->RaceStateIndex()); };
  ASSERT_TRUE(RunUntil([&] { return state() == RaceStateEnum::StartRace; }, std::chrono::seconds(60)));
  AllocationCounter counter;
  long beforeResult = 0;
  int frames = 0;
  for (; state() == RaceStateEnum::StartRace && frames < 60 * 300; ++frames) {
    beforeResult = counter.Allocations();
    Engine().Step(1.0 / 60.0);
  }
  counter.Stop();
  ASSERT_EQ(state(), RaceStateEnum::ResultRace) << "after " << frames << " frames";
  EXPECT_GT(frames, 60 * 10);
  EXPECT_EQ(beforeResult, 0);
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
