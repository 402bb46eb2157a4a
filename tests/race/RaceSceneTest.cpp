#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/MessageBoxController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "race/CountDownController.h"
#include "race/GateController.h"
#include "race/Minimap.h"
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
  // The scene path of an object, as Tap takes it.
  static std::string PathOf(const platform::GameObject& object) {
    std::string path = object.Name();
    for (const platform::Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent())
      path.insert(0, t->GetGameObject().Name() + "/");
    return path;
  }
  template <typename Box>
  std::string ButtonOf(const std::string& name) {
    Box* box = FindComponent<Box>();
    if (box == nullptr) return {};
    const platform::Transform* button = box->GetTransform().Find("Panel/" + name);
    return button != nullptr ? PathOf(button->GetGameObject()) : std::string();
  }
  bool RunUntilState(RaceStateEnum state) {
    return RunUntil(
        [&] { return Manager() != nullptr && Manager()->RaceStateIndex() == static_cast<int32_t>(state); },
        std::chrono::seconds(60));
  }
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
    // Only the box at the last curve's end raises the goal flag.
    const std::size_t minimapBoxes = page->Triggers().size();
    for (std::size_t i = 0; i < minimapBoxes; ++i) {
      auto* box = page->Triggers()[i]->GetComponent<MinimapGoalTriggerController>();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Type(), i + 1 == minimapBoxes ? MinimapGoalTriggerType::LastStraight
                                                   : MinimapGoalTriggerType::Straight)
          << "box " << i;
    }
    auto* goal = page->GetGameObject().GetComponentInChildren<MinimapGoalController>(true);
    auto* icon = page->GetGameObject().GetComponentInChildren<MinimapSubscriber>(true);
    MinimapController* location = manager->Info().MinimapCtrl();
    ASSERT_TRUE(goal != nullptr && goal->_goalObject && icon != nullptr && location != nullptr);
    ASSERT_TRUE(location->_bottomLeft && location->_upRight);
    const glm::vec3 low = location->_bottomLeft->Position();
    const glm::vec3 span = glm::abs(location->_upRight->Position() - low);
    const IMinimapData& minimap = GameDataManager::Instance()->IMinimapData_();
    bool flagEarly = false, ratioRight = true, iconRight = true;
    int ratioChecks = 0, runningFrames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::ResultRace) ||
              manager->IsLeaving())
            return true;
          if (cameras.StateIndex() < static_cast<int32_t>(cameras.CameraCount()))
            oneCameraBox &= ActiveCount(cameras.Triggers()) == 1;
          if (page->CurrentTriggerIndex() < static_cast<int32_t>(minimapBoxes))
            oneMinimapBox &= ActiveCount(page->Triggers()) == 1;
          flagEarly |= goal->_goalObject->ActiveSelf() &&
                       page->CurrentTriggerIndex() < static_cast<int32_t>(minimapBoxes);
          inOrder &= cameras.StateIndex() - lastCamera <= 1;
          lastCamera = cameras.StateIndex();
          // The leader's place on the minimap, its distance from the bottom-left corner over the span, from
          // the second frame of the running (the first may come before its first physics step).
          const int16_t lane = GameDataManager::Instance()->GetFirstRankingLane();
          const bool running = manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::StartRace);
          runningFrames += running ? 1 : 0;
          if (running && runningFrames > 1 && lane >= 1) {
            const glm::vec3 at = manager->Info().HorseCtrls()[static_cast<std::size_t>(lane) - 1]->Position();
            ratioRight &= std::abs(minimap.XRatio() - std::abs(at.x - low.x) / span.x) < 1e-3f &&
                          std::abs(minimap.YRatio() - std::abs(at.z - low.z) / span.z) < 1e-3f;
            const glm::vec2 shown = icon->_miniMapIconRectTrans->AnchoredPosition();
            iconRight &=
                glm::distance(shown, glm::vec2(icon->_miniMapRectTrans->Width() * minimap.XRatio(),
                                               icon->_miniMapRectTrans->Height() * minimap.YRatio())) < 1e-2f;
            ++ratioChecks;
          }
          return false;
        },
        std::chrono::seconds(120)));
    EXPECT_TRUE(oneCameraBox);
    EXPECT_TRUE(oneMinimapBox);
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(flagEarly) << "the goal flag shows before the last straight";
    EXPECT_TRUE(goal->_goalObject->ActiveSelf());
    EXPECT_GT(ratioChecks, 100);
    EXPECT_TRUE(ratioRight);
    EXPECT_TRUE(iconRight);
    EXPECT_EQ(cameras.StateIndex(), static_cast<int32_t>(cameras.CameraCount()));
    EXPECT_EQ(ActiveCount(cameras.Triggers()), 0);
    EXPECT_EQ(page->CurrentTriggerIndex(), static_cast<int32_t>(page->Triggers().size()));
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
    EXPECT_THAT(manager->StartedStates(), ElementsAre(0, 1, 2, 3, 4));

    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }, std::chrono::seconds(60)));
  }
}

// The back key opens the quit box in every phase; Cancel leaves the race running, OK goes to the lobby
// and nothing of the race runs after that.
TEST_F(RaceSceneTest, TheQuitBoxWorksInEveryPhase) {
  for (RaceStateEnum state :
       {RaceStateEnum::StartDirecting, RaceStateEnum::StartWaiting, RaceStateEnum::StartRace}) {
    SCOPED_TRACE(static_cast<int>(state));
    ASSERT_NO_FATAL_FAILURE(StartRace(1));
    ASSERT_TRUE(RunUntilState(state));
    ASSERT_NO_FATAL_FAILURE(PressBack());
    MessageBoxController* box = FindComponent<MessageBoxController>();
    ASSERT_NE(box, nullptr) << "the quit box did not show";
    const std::string cancel = ButtonOf<MessageBoxController>("Cancel");
    ASSERT_FALSE(cancel.empty());
    ASSERT_NO_FATAL_FAILURE(Tap(cancel));
    EXPECT_EQ(FindComponent<MessageBoxController>(), nullptr) << "Cancel closes the box";
    EXPECT_GE(Manager()->RaceStateIndex(), static_cast<int32_t>(state));
    RunFor(0.5);
    EXPECT_FALSE(Manager()->IsLeaving());

    ASSERT_NO_FATAL_FAILURE(PressBack());
    const std::string ok = ButtonOf<MessageBoxController>("Ok");
    ASSERT_FALSE(ok.empty());
    // The scene may already be gone at the end of the tap's frame.
    platform::Weak<RaceManager> manager(Manager());
    ASSERT_NO_FATAL_FAILURE(Tap(ok));
    if (RaceManager* still = manager.Get()) {
      EXPECT_TRUE(still->IsLeaving());
      EXPECT_EQ(still->RaceStateIndex(), -1);
    }
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
  }
}

// A race that cannot be played shows the error box and, once it is read, returns to the lobby: too few
// finishing records, and a bundle missing from the device.
// The count-down's numbers, then its last word in the player's language, in the label's font rule.
TEST_F(RaceSceneTest, TheCountDownEndsInThePlayersLanguage) {
  LocalizationManager::Instance()->SetLanguage(eLanguage::Vietnamese);
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  ASSERT_TRUE(RunUntilState(RaceStateEnum::StartWaiting));
  auto* countDown = FindComponent<CountDownController>();
  ASSERT_NE(countDown, nullptr);
  platform::ui::Text* text = countDown->_countText.Get();
  ASSERT_NE(text, nullptr);
  std::vector<std::string> shown;
  ASSERT_TRUE(RunUntil([&] {
    if (shown.empty() || shown.back() != text->GetText()) shown.push_back(text->GetText());
    return !countDown->GetGameObject().ActiveSelf();
  }));
  LocalizationManager::Instance()->SetLanguage(eLanguage::English);
  EXPECT_THAT(shown, ElementsAre("3", "2", "1", "CHẠY!"));
}

TEST_F(RaceSceneTest, AnUnplayableRaceGoesBackToTheLobby) {
  auto readErrorAndLeave = [&] {
    RaceManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->LoadError().empty());
    EXPECT_EQ(manager->RaceStateIndex(), -1);
    const std::string ok = ButtonOf<ErrorBoxController>("Ok");
    ASSERT_FALSE(ok.empty()) << "no error box";
    ASSERT_NO_FATAL_FAILURE(Tap(ok));
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
  };
  ASSERT_NO_FATAL_FAILURE(StartRace(1, [](Replay& replay) { replay.records_.resize(2); }));
  ASSERT_NO_FATAL_FAILURE(readErrorAndLeave());

  std::filesystem::remove(local_ / "map" / "track_01");
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  ASSERT_NO_FATAL_FAILURE(readErrorAndLeave());
}

}  // namespace
