/*
 * Drives the race test panel against replay files on disk and checks that it starts the held-back
 * race only when the chosen track's file can be read and played. SetUp writes one good replay,
 * loads the race scene with its manager inactive and wires the panel's fields by hand. The tests
 * then choose a track, call OnStart and look at LastError and at whether the manager became
 * active. Two further tests cover the volume texts and the directing test components.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/util/AssetBundleLoader.h"
#include "devserver/ReplayJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"
#include "platform/ui/Ui.h"
#include "race/DirectingTests.h"
#include "race/RaceManager.h"
#include "race/RaceStates.h"
#include "race/RaceTestSettingController.h"
#include "race/ReplayFile.h"
#include "tests/support/SceneFixture.h"

namespace {

// The race scene with its manager held back, as a test scene keeps it, and the panel beside it. The
// replay files come from the devserver's own writer; the server is stopped before the panel runs.
class RaceTestPanelTest : public SceneFixture {
 protected:
  void SetUp() override {
    platform::SetDataFolder(root_.Path() / "data");
    ASSERT_NO_FATAL_FAILURE(StartServer());
    Server().MoveStadium(1, State::RACING);
    const Race* race = Server().Stadium(1)->ReplayRace();
    ASSERT_NE(race, nullptr);
    // The race belongs to the server, so the replay and the track number are copied out before
    // StopServer below.
    replay_ = race->replay;
    trackNo_ = Server().Stadium(1)->StadiumRecord().trackNo_;
    std::string error;
    ASSERT_TRUE(WriteReplayFile(platform::DataFolder(), trackNo_, replay_, error)) << error;
    StopServer();

    ASSERT_TRUE(
        AssetBundleLoader::LoadAssetBundleScene("gamescene", "Race", platform::LoadSceneMode::Single));
    manager_ = Find("RaceManager");
    ASSERT_NE(manager_, nullptr);
    // Switched off before any frame has run since the scene was loaded, so the race waits until
    // the panel activates it.
    manager_->SetActive(false);
    platform::GameObject* panel = Engine().CreateGameObject("Panel");
    dropdown_ = panel->AddComponent<platform::ui::Dropdown>();
    horseText_ = Engine().CreateGameObject("HorseVolume")->AddComponent<platform::ui::Text>();
    controller_ = panel->AddComponent<RaceTestSettingController>();
    controller_->_trackDropdown = dropdown_;
    controller_->_raceManagerObject = manager_;
    controller_->_horseVolumeText = horseText_;
    // The fields are assigned above, before this frame, so the panel's first frame already finds
    // its dropdown, manager and text.
    Frame();
  }
  // The data folder is set through a free function and not held by the fixture, so it would carry
  // over into later tests.
  void TearDown() override { platform::SetDataFolder({}); }

  // Options count from zero while tracks count from one: track 2 is option 1.
  void Choose(int32_t trackNo) { dropdown_->SetValue(trackNo - 1); }
  // Writes the text as it is, so a test can also put malformed content where the panel looks for a
  // replay.
  void Store(int32_t trackNo, const std::string& text) {
    ASSERT_TRUE(platform::WriteTextFileAtomically(ReplayFilePath(platform::DataFolder(), trackNo), text));
  }

  Replay replay_;
  int16_t trackNo_ = 0;
  platform::GameObject* manager_ = nullptr;
  platform::ui::Dropdown* dropdown_ = nullptr;
  platform::ui::Text* horseText_ = nullptr;
  RaceTestSettingController* controller_ = nullptr;
};

TEST_F(RaceTestPanelTest, PlaysTheStoredReplayOfTheChosenTrackWithoutAServer) {
  EXPECT_EQ(dropdown_->Options(), (std::vector<std::string>{"1", "2", "3", "4"}));
  Choose(trackNo_);
  controller_->OnStart(*dropdown_);
  EXPECT_EQ(controller_->LastError(), "");
  ASSERT_TRUE(manager_->ActiveSelf());
  const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
  EXPECT_EQ(stadium.TrackIndex(), trackNo_);
  EXPECT_EQ(stadium.StadiumIndex(), 1);
  // The stored replay brings frames, records and payout ratios but no entrants, so the race has to
  // run with an empty list.
  EXPECT_EQ(stadium.EntrantListCount(), 0);
  EXPECT_EQ(GameDataManager::Instance()->IRecordDataList_().RecordDataListCount(),
            static_cast<int32_t>(replay_.records_.size()));

  auto* race = manager_->GetComponent<RaceManager>();
  ASSERT_NE(race, nullptr);
  const auto running = static_cast<int32_t>(RaceStateEnum::StartRace);
  // A load error also ends the wait, so a failed load shows its text in the check below instead of
  // using up the 60 seconds. The comparison is >= because the race may already have moved on.
  ASSERT_TRUE(RunUntil([&] { return race->RaceStateIndex() >= running || !race->LoadError().empty(); },
                       std::chrono::seconds(60)));
  EXPECT_EQ(race->LoadError(), "");
}

TEST_F(RaceTestPanelTest, AMissingMalformedOrUnplayableReplayLeavesTheRaceAlone) {
  Replay twoRecords = replay_;
  twoRecords.records_.resize(2);
  Replay badLane = replay_;
  // 40 fits the 16-bit lane number, so this file parses and is refused only by the check for a
  // playable race. The 99999 in the cases below exceeds 32767 and already fails while parsing.
  badLane.frames_[1].horses_[0].laneNumber_ = 40;
  const struct {
    const char* name;
    std::string text;  // empty: no file
    const char* reason;
  } cases[] = {
      {"no file", "", "cannot be read"},
      {"not JSON", "{\"frames_\": [", "not JSON"},
      {"a key missing", R"({"frames_": [], "records_": []})", "'payoutRatio_' is missing"},
      {"a value of the wrong kind", R"({"frames_": [{"timestamp_": "0", "horses_": []}]})",
       "'timestamp_' is not a number"},
      {"a lane beyond 16 bits",
       R"({"frames_": [{"timestamp_": 0, "horses_": [{"laneNumber_": 99999, "position_": {"x": 0, "y": 0},
           "gameLuckInvoked_": false, "courseLuckInvoked_": false}]}]})",
       "out of range"},
      {"two records", ReplayToJson(twoRecords), "cannot be played"},
      {"a lane beyond the field", ReplayToJson(badLane), "cannot be played"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t track = 2;
    // Clears the previous case's file, and the one from SetUp if that was for track 2. Without
    // this, the case without a file could read a leftover; removing a file that is not there is no
    // error.
    std::filesystem::remove(ReplayFilePath(platform::DataFolder(), track));
    if (!c.text.empty()) {
      ASSERT_NO_FATAL_FAILURE(Store(track, c.text));
    }
    Choose(track);
    controller_->OnStart(*dropdown_);
    EXPECT_NE(controller_->LastError().find(c.reason), std::string::npos) << controller_->LastError();
    // All cases share one manager, so a case that started the race would also fail the ones after
    // it.
    EXPECT_FALSE(manager_->ActiveSelf());
  }
}

TEST_F(RaceTestPanelTest, VolumeTextsReadInHundreds) {
  platform::ui::Slider* slider = Engine().CreateGameObject("Slider")->AddComponent<platform::ui::Slider>();
  slider->SetValue(0.5f);
  controller_->SetHorseSoundVolume(*slider);
  EXPECT_EQ(horseText_->GetText(), "50");
  // Without an announcer manager only the text changes.
  platform::ui::Text* announcerText =
      Engine().CreateGameObject("AnnouncerVolume")->AddComponent<platform::ui::Text>();
  // SetUp wires only the horse text, so this one is assigned here before the call that writes it.
  controller_->_announcerVolumeText = announcerText;
  controller_->SetAnnouncerVolume(*slider);
  EXPECT_EQ(announcerText->GetText(), "50");
}

TEST_F(RaceTestPanelTest, DirectingTestsFollowTheirPaths) {
  platform::GameObject* object = Engine().CreateGameObject("DirectingTests");
  auto* start = object->AddComponent<StartDirectingTest>();
  auto* result = object->AddComponent<ResultDirectingTest>();
  EXPECT_EQ(start->LoadError(), "");
  EXPECT_EQ(result->LoadError(), "");
  ASSERT_NE(result->Horse(0), nullptr);
  // Positions are taken as values before the run, so the distances below measure one second of
  // movement.
  const glm::vec3 before = result->Horse(0)->Trans()->Position();
  const glm::vec3 second = result->Horse(1)->Trans()->Position();
  RunFor(1.0);
  EXPECT_GT(glm::length(result->Horse(0)->Trans()->Position() - before), 3.0f);
  // Not carried by the winner here.
  EXPECT_LT(glm::length(result->Horse(1)->Trans()->Position() - second), 0.01f);
}

}  // namespace
