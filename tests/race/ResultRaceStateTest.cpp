/*
 * Plays a whole race against the devserver with a chosen finishing order and checks the result
 * phase that follows it. The expected paths of the winner and the camera are worked out from the
 * track's own directing asset, not from fixed coordinates. Start times and the offset between
 * horses are taken just after the phase begins, then three seconds run and the positions are
 * compared. Last, the test waits for the lobby and checks that it did not come too early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "race/RaceContent.h"
#include "race/RaceManager.h"
#include "race/RaceRecords.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

namespace {

// Where a straight two-point path stands after `seconds` at `speed`, stopping at its end.
glm::vec3 Along(const glm::vec3& from, const glm::vec3& to, float speed, float seconds) {
  // The two points must differ, as the length is a divisor below.
  const float length = glm::length(to - from);
  // The share of the path covered: 5 units a second for 3 seconds on a path of 20 gives 0.75.
  // After 6 seconds it would be 1.5 and is held at 1, the end point.
  const float t = std::min(1.0f, speed * seconds / length);
  return from + (to - from) * t;
}

class ResultRaceStateTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }
  RaceManager* Manager() const { return FindComponent<RaceManager>(); }
  static std::shared_ptr<ResultDirectingAsset> Directing(int16_t track) {
    auto row = TableManager::Instance()->GetTrackData(track);
    auto asset = AssetBundleLoader::LoadAssetBundle<ResultDirectingAsset>(
        MapBundle(row->SceneName()), row->SceneName() + "_ResultDirecting");
    // ASSERT macros can't be used in a function that returns a value, so a failed load is noted
    // here and the null result stops the caller.
    EXPECT_TRUE(asset) << asset.Error();
    return asset ? *asset : nullptr;
  }
};

// A race finishing 6, 2, 1: the others leave, the winner runs its path carrying the second and
// third, the camera flies its own, and the lobby follows after the result duration.
TEST_F(ResultRaceStateTest, TheFirstThreeRunOnAndTheLobbyFollows) {
  ASSERT_NO_FATAL_FAILURE(StartRace(1, [](Replay& replay) {
    // The same race with 6, 2 and 1 put first, finishing times rising again.
    std::stable_partition(replay.records_.begin(), replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 6; });
    std::stable_partition(replay.records_.begin() + 1, replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 2; });
    std::stable_partition(replay.records_.begin() + 2, replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 1; });
    // The moved records still carry their old times, so all are rewritten as 60.5, 61.0 and so on
    // to rise with the new order.
    float time = 60.0f;
    for (Record& record : replay.records_) record.record_ = time += 0.5f;
  }));
  RaceManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->LoadError().empty()) << manager->LoadError();
  const auto result = static_cast<int32_t>(RaceStateEnum::ResultRace);
  ASSERT_TRUE(RunUntil([&] { return manager->RaceStateIndex() == result; }, std::chrono::seconds(180)));
  Frame();

  const auto horses = manager->Info().HorseCtrls();
  ASSERT_GE(horses.size(), 8u);
  for (std::size_t lane = 1; lane <= horses.size(); ++lane) {
    // A lane's slot can be empty, so it is skipped before its transform is read.
    if (horses[lane - 1] == nullptr) continue;
    const bool placed = lane == 6 || lane == 2 || lane == 1;
    EXPECT_EQ(horses[lane - 1]->Trans()->GetGameObject().ActiveSelf(), placed) << "lane " << lane;
  }
  EXPECT_FALSE(manager->Info().RacePage()->ActiveSelf());
  ASSERT_NE(Find("Canvas/UiRoot/ResultPopup"), nullptr);

  auto directing = Directing(manager->Info().TrackIndex());
  ASSERT_NE(directing, nullptr);
  const glm::vec3 horseFrom = directing->TrackPointList[0].Position;
  const glm::vec3 horseTo = directing->TrackPointList[1].Position;
  const glm::vec3 cameraFrom = directing->CameraPointList[0].Position;
  const glm::vec3 cameraTo = directing->CameraPointList[1].Position;
  // Lane 6, as the list is indexed by lane - 1.
  IHorseController* winner = horses[5];
  platform::Transform& camera = platform::Camera::Main()->GetTransform();
  // Movement is measured on the physics clock, the length of the result phase on the frame clock.
  const double start = Engine().Clock().FixedTime();
  const double shown = Engine().Clock().FrameTime();
  // The second and third are children of the winner, so on a straight path, without turning, this
  // offset has to stay the same.
  const glm::vec3 secondOffset = horses[1]->Trans()->Position() - winner->Trans()->Position();
  EXPECT_EQ(horses[1]->Trans()->Parent(), winner->Trans());
  EXPECT_EQ(horses[0]->Trans()->Parent(), winner->Trans());

  RunFor(3.0);
  // Takes the physics time that really passed, which need not be exactly 3 seconds.
  const auto seconds = static_cast<float>(Engine().Clock().FixedTime() - start);
  // Within a physics step or two of where a constant speed would have carried them.
  const float slack = directing->HorseSpeed * 0.05f;
  EXPECT_LT(
      glm::length(winner->Trans()->Position() - Along(horseFrom, horseTo, directing->HorseSpeed, seconds)),
      slack);
  EXPECT_LT(glm::length(camera.Position() - Along(cameraFrom, cameraTo, directing->CameraSpeed, seconds)),
            directing->CameraSpeed * 0.05f);
  EXPECT_LT(glm::length(horses[1]->Trans()->Position() - winner->Trans()->Position() - secondOffset), 0.01f);
  EXPECT_NE(ActiveSceneName(), "Lobby");

  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }, std::chrono::seconds(60)));
  // The clock was read a frame after the phase began, so the measured time may fall slightly short
  // of the full duration.
  EXPECT_GE(Engine().Clock().FrameTime() - shown, static_cast<double>(directing->ResultDuration) - 0.05);
}

}  // namespace
