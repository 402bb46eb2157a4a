/*
 * Drives the announcer, audience and hoof components directly and compares what they play with the
 * record kept by a null audio device. The fixture installs that device, loads the tables and
 * stores a running order, from which the announcer takes the lane numbers it calls. Tests then
 * make calls, let the engine run until the queue is quiet, and read the device's records. Those
 * records accumulate over a whole test, so later expectations repeat the clips of earlier ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/scene3d/AudioClip.h"
#include "platform/scene3d/NullAudioDevice.h"
#include "platform/scene3d/Rigidbody.h"
#include "race/AnnouncerManager.h"
#include "race/AnnouncerTriggerController.h"
#include "race/AudienceSoundController.h"
#include "race/RaceSoundManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The shipped commentary, audience and hoof templates in a signed-out game, on the silent audio device
// whose log says what was played and when.
class CommentaryTest : public SceneFixture {
 protected:
  // The running order set here, lane 5 ahead of 3 and 8, is the one the tests start from; the
  // expected HorseNumber and Number clips follow from it.
  void SetUp() override {
    platform::SetAudioDevice(device_);
    ASSERT_NO_FATAL_FAILURE(StartServer());
    TableManager::Instance()->LoadTable();
    SetRanking({5, 3, 8});
  }
  // The device is installed globally, so it is taken out again before the next test.
  void TearDown() override { platform::SetAudioDevice(nullptr); }

  // Instantiates a bundle template and returns its component. A failed load is recorded as a test
  // failure and gives null, so callers check the pointer before relying on it.
  template <typename T>
  T* Make(const char* bundle, const char* name) {
    auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, name);
    EXPECT_TRUE(made) << made.Error();
    return made ? (*made)->GetComponent<T>() : nullptr;
  }
  AnnouncerManager* Announcer() {
    AnnouncerManager* announcer = Make<AnnouncerManager>("sound", "AnnouncerManager");
    // A fixed seed makes the random choices repeat from run to run, which lets the tests name
    // exact clips.
    if (announcer != nullptr) announcer->SetRandomSeed(7);
    return announcer;
  }

  // One frame whose running order is `lanes`, made the current ranking.
  void SetRanking(const std::vector<int16_t>& lanes) {
    // The order of the horses in a frame is the running order, so {5, 3, 8} puts lane 5 in first
    // place. Both stored frames are identical, so the ranking does not depend on which of them is
    // read.
    Replay replay;
    ::Frame frame;
    for (int16_t lane : lanes) frame.horses_.push_back(Horse{lane, {0.0f, 0.0f}, false, false});
    replay.frames_ = {frame, frame};
    GameDataManager::Instance()->SetRaceRanking(replay);
    GameDataManager::Instance()->SetCurrentRanking(0);
  }
  void SetEffects(bool on) { SoundManager::Instance()->SetEffectSound(on); }

  // The clips started, in order, with their start times.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const platform::PlayRecord& record : device_->Records()) clips.push_back(record.clip);
    return clips;
  }
  double StartOf(const std::string& clip) const {
    // Finds the first start of the clip. A clip that never started gives -1.0, which callers can
    // tell from a real time because those are not negative.
    for (const platform::PlayRecord& record : device_->Records())
      if (record.clip == clip) return record.startTime;
    return -1.0;
  }
  void RunUntilQuiet(AnnouncerManager& announcer) {
    // A timeout fails the test but returns only from this helper; the caller carries on with its
    // own expectations.
    ASSERT_TRUE(RunUntil([&] { return !announcer.IsPlaying(); }, std::chrono::seconds(60)));
  }

  std::shared_ptr<platform::NullAudioDevice> device_ = std::make_shared<platform::NullAudioDevice>();
};

TEST_F(CommentaryTest, WithEffectsOffNothingIsQueuedOrPlayed) {
  SetEffects(false);
  AnnouncerManager* announcer = Announcer();
  ASSERT_NE(announcer, nullptr);
  announcer->ReadyRaceAnnouncer(1);
  announcer->StartRaceAnnouncer(0);
  announcer->CurveAnnouncer();
  announcer->GoalFirstAnnouncer(1);
  Make<AudienceSoundController>("map/stadium_01", "Stadium_01_Audience")->PlayAudienceSound();
  Make<RaceSoundManager>("sound", "RaceSoundManager")->PlayHorseHoofEffectSound();
  // Gives a delayed or queued clip time to start, so an empty record means more than that nothing
  // started at once.
  RunFor(1.0);
  EXPECT_EQ(announcer->QueuedClips(), 0u);
  EXPECT_TRUE(Played().empty());
}

// The start call waits 1.0 s and then cuts the ready call's clip; the goal calls queue in order.
TEST_F(CommentaryTest, CallsPlayInTheirOrder) {
  AnnouncerManager* announcer = Announcer();
  ASSERT_NE(announcer, nullptr);
  announcer->ReadyRaceAnnouncer(2);
  const double readyAt = StartOf("ReadyRace1");
  EXPECT_GE(readyAt, 0.0);
  // Issued while the ready clip has only just started, so the measured gap below is the start
  // call's own delay. Index 1 selects Distance1200.
  announcer->StartRaceAnnouncer(1);
  RunUntilQuiet(*announcer);
  EXPECT_THAT(Played(), ElementsAre("ReadyRace1", "StartRace", "Distance1200"));
  // The tolerance is one and a half frames at 60 per second, 0.025 s, since a clip can only start
  // on a frame.
  EXPECT_NEAR(StartOf("StartRace") - readyAt, 1.0, 1.5 / 60.0);

  announcer->StraightAnnouncer();  // lanes 5 then 3 lead
  announcer->GoalFirstAnnouncer(3);
  announcer->GoalSecondAnnouncer();
  announcer->GoalThirdAnnouncer();
  RunUntilQuiet(*announcer);
  // The first three names are left from the calls above. After the straight call, first place
  // gives Number05 to EndStadiumName3, second place Number03 and EndRace3, and third place
  // EndRace4 and HorseNumber08.
  EXPECT_THAT(Played(), ElementsAreArray({"ReadyRace1", "StartRace", "Distance1200", "Straight1", "Straight2",
                                          "HorseNumber05", "Straight3", "HorseNumber03", "Straight4",
                                          "Number05", "EndRace2", "EndStadiumName3", "Number03", "EndRace3",
                                          "EndRace4", "HorseNumber08"}));
}

TEST_F(CommentaryTest, ABoxReachedDuringACallIsUsedUpSilently) {
  AnnouncerManager* announcer = Announcer();
  TrackPointInfoAsset track("track");
  track.TrackPoints = {{PointTypeEnum::GameStart, {0, 0, 0}},    {PointTypeEnum::CurveStart, {200, 0, 0}},
                       {PointTypeEnum::CurveFirst, {250, 0, 0}}, {PointTypeEnum::CurveSecond, {250, 0, 80}},
                       {PointTypeEnum::CurveEnd, {200, 0, 80}},  {PointTypeEnum::GameEnd, {-100, 0, 80}}};
  announcer->Initialize(1, track);
  ASSERT_EQ(announcer->Triggers().size(), 4u);  // start-after, curve, last straight, before goal
  // Reports an entry by calling the trigger handler directly, so no body has to travel along the
  // track. Only the current box is expected to be active, hence the check first.
  auto enter = [&](std::size_t box) {
    platform::GameObject* object = announcer->Triggers()[box].Get();
    ASSERT_TRUE(object->ActiveSelf()) << box;
    platform::Rigidbody body;
    object->GetComponent<AnnouncerTriggerController>()->OnTriggerEnter(body);
  };
  enter(0);
  ASSERT_TRUE(announcer->IsPlaying());
  // Has to follow at once, before the queue runs dry, or the curve call would be played.
  enter(1);  // the curve call is dropped while the start-after call plays
  RunUntilQuiet(*announcer);
  EXPECT_THAT(Played(), ElementsAreArray({"HorseNumber05", "StartAfter1", "StartAfter2", "HorseNumber03",
                                          "HorseNumber08", "StartAfter3"}));
  // Two entries moved the index from 0 to 2 although only one was heard, so the dropped call is
  // not offered again later.
  EXPECT_EQ(announcer->CurrentTriggerIndex(), 2);
  EXPECT_TRUE(announcer->Triggers()[2]->ActiveSelf());
  EXPECT_FALSE(announcer->Triggers()[1]->ActiveSelf());
}

// Where the boxes stand, and which last-distance clip the home straight's length picks (the table's
// last distances are 200, 350, 400 and 450: the home straights of the shipped tracks).
TEST_F(CommentaryTest, BoxesFollowTheKeyLine) {
  struct Case {
    float firstStraight;
    float lastStraight;
    std::size_t boxes;
    int32_t lastDistanceIndex;
  };
  // The picks fit the largest table distance not above the home straight: 300 gives 200 (index 0)
  // although 350 is nearer, 360 gives 350 (index 1), and 900 gives 450 (index 3). A first straight
  // of 80 yields one box fewer than one of 150.
  for (const Case& c :
       {Case{80, 290, 3, 0}, Case{150, 300, 4, 0}, Case{150, 360, 4, 1}, Case{150, 900, 4, 3}}) {
    AnnouncerManager* announcer = Announcer();
    TrackPointInfoAsset track("track");
    // The curve ends at x = 200 and the goal lies back along x, so a straight of 360 puts it at
    // -160.
    const float end = 200.0f - c.lastStraight;
    track.TrackPoints = {{PointTypeEnum::GameStart, {200 - c.firstStraight, 0, 0}},
                         {PointTypeEnum::CurveStart, {200, 0, 0}},
                         {PointTypeEnum::CurveFirst, {250, 0, 0}},
                         {PointTypeEnum::CurveSecond, {250, 0, 80}},
                         {PointTypeEnum::CurveEnd, {200, 0, 80}},
                         {PointTypeEnum::GameEnd, {end, 0, 80}}};
    announcer->Initialize(1, track);
    EXPECT_EQ(announcer->Triggers().size(), c.boxes) << c.firstStraight;
    EXPECT_EQ(announcer->LastDistanceIndex(), c.lastDistanceIndex) << c.lastStraight;
  }
  // A start that is the last point and a goal that is the first get no box.
  AnnouncerManager* announcer = Announcer();
  TrackPointInfoAsset odd("odd");
  // The goal has no point before it and the start none after it, so neither has a straight to
  // place a box on.
  odd.TrackPoints = {{PointTypeEnum::GameEnd, {0, 0, 0}}, {PointTypeEnum::GameStart, {10, 0, 0}}};
  announcer->Initialize(1, odd);
  EXPECT_TRUE(announcer->Triggers().empty());
}

TEST_F(CommentaryTest, ALeaderChangeIsCalledOnlyAfterTheFirstBox) {
  AnnouncerManager* announcer = Announcer();
  TrackPointInfoAsset track("track");
  track.TrackPoints = {{PointTypeEnum::GameStart, {0, 0, 0}}, {PointTypeEnum::GameEnd, {300, 0, 0}}};
  announcer->Initialize(1, track);
  SetRanking({3, 5, 8});
  // Makes lane 3 the noted leader. Without that, the return to lane 5 below would look like no
  // change from the order at initialization, and nothing would be called.
  announcer->OverTake();  // before the first box: only noted
  EXPECT_FALSE(announcer->IsPlaying());
  announcer->NextTrigger();
  SetRanking({5, 3, 8});
  announcer->OverTake();
  RunUntilQuiet(*announcer);
  EXPECT_THAT(Played(), ElementsAre("Number05", "OverTake1", "HorseNumber03", "HorseNumber05", "OverTake2"));
  announcer->NextTrigger();  // past the last box
  // Past the last box the goal-line clips are used, and they name only the new leader, lane 8, not
  // the one it passed.
  SetRanking({8, 5, 3});
  announcer->OverTake();
  RunUntilQuiet(*announcer);
  EXPECT_THAT(Played(), ElementsAre("Number05", "OverTake1", "HorseNumber03", "HorseNumber05", "OverTake2",
                                    "Number08", "GoalLineOverTake1", "HorseNumber08", "GoalLineOverTake2"));
}

TEST_F(CommentaryTest, HoofStartsThenLoopsAndStops) {
  RaceSoundManager* hoof = Make<RaceSoundManager>("sound", "RaceSoundManager");
  ASSERT_NE(hoof, nullptr);
  hoof->PlayHorseHoofEffectSound();
  EXPECT_THAT(device_->PlayingClips(), ElementsAre("HoofStart"));
  // The loop replaces the opening clip only after a wait, so the test runs the engine until that
  // wait is over.
  ASSERT_TRUE(RunUntil([&] { return !hoof->IsWaitingForLoop(); }));
  EXPECT_THAT(device_->PlayingClips(), ElementsAre("HorseGallop"));
  EXPECT_TRUE(device_->Records().back().loop);
  hoof->StopHorseHoofEffectSound();
  EXPECT_TRUE(device_->PlayingClips().empty());
}

TEST_F(CommentaryTest, AudienceFollowsTheEffectSwitch) {
  AudienceSoundController* audience = Make<AudienceSoundController>("map/stadium_01", "Stadium_01_Audience");
  ASSERT_NE(audience, nullptr);
  audience->PlayAudienceSound();
  // Two entries of the same clip mean two sources play at once; the stop below has to silence
  // both.
  EXPECT_THAT(device_->PlayingClips(), ElementsAre("CrowdLoop", "CrowdLoop"));
  audience->StopAudienceSound();
  EXPECT_TRUE(device_->PlayingClips().empty());
}

}  // namespace
