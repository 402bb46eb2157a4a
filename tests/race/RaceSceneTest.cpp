#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "race/GateController.h"
#include "race/RaceManager.h"
#include "race/RacePageSubscriber.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;

int ActiveCount(const std::vector<platform::Weak<platform::GameObject>>& boxes) {
  int active = 0;
  for (const auto& box : boxes) active += box && box->ActiveSelf() ? 1 : 0;
  return active;
}

// The race scene from a devserver replay, signed in, without the paddock.
class RaceSceneTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }
  RaceManager* Manager() const { return FindComponent<RaceManager>(); }
};

// The whole race on every stadium's track: the phases in order, each trigger chain fired box by box
// with exactly one box armed at a time, the goal flag up on the last straight, the hand-over to the
// result's slot, and the way back to the lobby with nothing running after it.
TEST_F(RaceSceneTest, ARaceRunsItsPhasesAndChainsInOrder) {
  for (int16_t stadium = 1; stadium <= static_cast<int16_t>(Server().StadiumCount()); ++stadium) {
    SCOPED_TRACE("stadium " + std::to_string(stadium));
    ASSERT_NO_FATAL_FAILURE(StartRace(stadium));
    RaceManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->LoadError().empty()) << manager->LoadError();
    const IRecordDataList& records = GameDataManager::Instance()->IRecordDataList_();
    EXPECT_FLOAT_EQ(manager->Info().RaceEndTime(), records.GetRecordData(2)->Record() + 2.0f);

    RaceCameraManager& cameras = manager->CameraManager();
    RacePageSubscriber* page = manager->RacePageSub();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(cameras.CameraCount(), 5u);
    ASSERT_FALSE(page->Triggers().empty());
    int32_t lastCamera = 0;
    bool oneCameraBox = true, oneMinimapBox = true, inOrder = true;
    auto* gate = dynamic_cast<GateController*>(manager->Info().GateCtrl());
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
          if (manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::ResultRace) ||
              manager->IsLeaving())
            return true;
          if (cameras.StateIndex() < static_cast<int32_t>(cameras.CameraCount()))
            oneCameraBox &= ActiveCount(cameras.Triggers()) == 1;
          if (page->CurrentTriggerIndex() < static_cast<int32_t>(page->Triggers().size()))
            oneMinimapBox &= ActiveCount(page->Triggers()) == 1;
          inOrder &= cameras.StateIndex() - lastCamera <= 1;
          lastCamera = cameras.StateIndex();
          return false;
        },
        std::chrono::seconds(120)));
    EXPECT_TRUE(oneCameraBox);
    EXPECT_TRUE(oneMinimapBox);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(cameras.StateIndex(), static_cast<int32_t>(cameras.CameraCount()));
    EXPECT_EQ(ActiveCount(cameras.Triggers()), 0);
    EXPECT_EQ(page->CurrentTriggerIndex(), static_cast<int32_t>(page->Triggers().size()));
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
    EXPECT_THAT(manager->StartedStates(), ElementsAre(0, 1, 2, 3, 4));

    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }, std::chrono::seconds(60)));
  }
}

}  // namespace
