/*
 * Runs the start-race state against fakes that record each call, and checks how a stored replay is
 * turned into horse positions, overtake checks and announcer calls. A test stores the replay and
 * finish records, then Begin builds the state, hands it to a driver component and starts it, after
 * which the engine's own frames and physics steps move it on. The recorded steps are compared with
 * the physics clock afterwards. The gate is tested separately, its placement as plain arithmetic
 * and its opening with the bundled template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/sound/SoundManager.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/NullAudioDevice.h"
#include "race/GateController.h"
#include "race/IAnnouncerManager.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;

// Keeps the arguments of the placement calls in order and reports the origin for every position,
// so nothing here depends on where a horse stands.
class FakeHorse : public IHorseController {
 public:
  platform::Transform* Trans() const override { return nullptr; }
  glm::vec3 Position() const override { return {}; }
  glm::vec3 LookAtPosition() const override { return {}; }
  glm::vec3 PrePosition() const override { return {}; }
  void SetPrePosition(int32_t positionIndex) override { pre.push_back(positionIndex); }
  void SetRacePosition(float t, int32_t positionIndex) override {
    steps.emplace_back(t, positionIndex);
    // Taken at the moment of the call, so each step can later be compared with the exact time it
    // was made for; steps and clocks share their indices.
    clocks.push_back(platform::Engine::Current().Clock().FixedTime());
  }
  void StartRace() override { ++started; }
  void InitResult(glm::vec3, bool, float, bool, platform::Transform*) override {}
  void SetPosition(glm::vec3) override {}
  void SetActive(bool) override {}

  std::vector<std::pair<float, int32_t>> steps;
  std::vector<double> clocks;  // the physics clock at each step
  std::vector<int32_t> pre;
  int started = 0;
};

// Logs the start and goal calls in one list, where their order matters, and counts overtake checks
// apart so they do not break up that list.
class FakeAnnouncer : public IAnnouncerManager {
 public:
  void NextTrigger() override {}
  void ReadyRaceAnnouncer(int32_t) override {}
  void StartRaceAnnouncer(int32_t distanceIndex) override {
    calls.push_back("start " + std::to_string(distanceIndex));
  }
  void StartAfterAnnouncer() override {}
  void CurveAnnouncer() override {}
  void StraightAnnouncer() override {}
  void LastStraightAnnouncer() override {}
  void BeforeGoalLineAnnouncer() override {}
  void OverTake() override { ++overTakes; }
  void GoalFirstAnnouncer(int32_t stadium) override { calls.push_back("first " + std::to_string(stadium)); }
  void GoalSecondAnnouncer() override { calls.push_back("second"); }
  void GoalThirdAnnouncer() override { calls.push_back("third"); }

  std::vector<std::string> calls;
  int overTakes = 0;
};

// Supplies the race data from plain vectors that a test fills in; the scene objects it returns as
// null are ones the state is run without. The spans view these vectors directly, so they are
// filled before the state starts.
class FakeInfo : public IRaceInfo {
 public:
  std::span<IHorseController* const> HorseCtrls() const override { return horses; }
  int16_t StadiumIndex() const override { return 2; }
  int16_t TrackIndex() const override { return trackIndex; }
  IGateController* GateCtrl() const override { return nullptr; }
  std::span<const float> TimeStamps() const override { return timeStamps; }
  platform::GameObject* RacePage() const override { return nullptr; }
  platform::GameObject* CountDown() const override { return nullptr; }
  std::span<const float> Records() const override { return records; }
  // Needs at least three records, since the end is counted from third place: records of 0.61, 0.62
  // and 1.2 end the race at 3.2.
  float RaceEndTime() const override { return records[2] + 2.0f; }
  platform::SceneLoadOperation* Async() const override { return nullptr; }
  MinimapController* MinimapCtrl() const override { return nullptr; }
  AudienceSoundController* AudienceSoundCtrl() const override { return nullptr; }
  IAnnouncerManager* IAnnouncerManager_() const override { return announcer; }

  std::vector<IHorseController*> horses;
  std::vector<float> timeStamps;
  std::vector<float> records;
  int16_t trackIndex = 1;
  IAnnouncerManager* announcer = nullptr;
};

class FakeManager : public IRaceManager {
 public:
  // Only counts. The state is not replaced, so it keeps being stepped after asking to move on and
  // may ask again.
  void NextRaceState() override { ++next; }
  void MoveLobbyScene() override {}
  void LoadRace() override {}
  void PlayHorseHoof() override { ++hoof; }
  void StopHorseHoof() override {}
  void LoadResult() override {}
  void OnRaceLoadError(const std::string&) override {}
  int next = 0;
  int hoof = 0;
};

class FakeCameras : public IRaceCameraManager {
 public:
  void PhysicsUpdate() override { ++steps; }
  int steps = 0;
};

// Steps one state the way RaceManager does: Update then CheckEndState each frame, PhysicsUpdate each
// physics step.
class StateDriver : public platform::Component {
 public:
  // Null from creation until Begin assigns it, which is why both callbacks check it first.
  ARaceState* state = nullptr;

 protected:
  void FixedUpdate() override {
    if (state) state->PhysicsUpdate();
  }
  void Update() override {
    if (!state) return;
    state->Update();
    state->CheckEndState();
  }
};

class RacePlaybackTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    TableManager::Instance()->LoadTable();
  }
  // A replay of `frames` frames 0.5 s apart with two runners, lane 1 leading.
  void StoreRanking(int frames) {
    // The time stamps go into the replay and also into the race info, and are appended there, so
    // this is called once per test; a second call would add a second run of stamps starting again
    // at 0.
    Replay replay;
    for (int i = 0; i < frames; ++i) {
      ::Frame frame;
      frame.timestamp_ = 0.5f * static_cast<float>(i);
      frame.horses_ = {Horse{1, {0.0f, 0.0f}, false, false}, Horse{2, {0.0f, 0.0f}, false, false}};
      replay.frames_.push_back(frame);
      info_.timeStamps.push_back(frame.timestamp_);
    }
    GameDataManager::Instance()->SetRaceRanking(replay);
  }
  // Call after StoreRanking and after setting the records. One horse controller is enough although
  // the replay has two runners, because the tests look at timing and not at lanes.
  StartRaceState& Begin() {
    info_.horses = {&horse_};
    info_.announcer = &announcer_;
    state_ = std::make_unique<StartRaceState>(manager_, info_, cameras_);
    // No frame runs between attaching the driver and StartState, so the state is never stepped
    // before it has started.
    Engine().CreateGameObject("Driver")->AddComponent<StateDriver>()->state = state_.get();
    state_->StartState();
    return *state_;
  }

  FakeHorse horse_;
  FakeAnnouncer announcer_;
  FakeInfo info_;
  FakeManager manager_;
  FakeCameras cameras_;
  // Declared after the fakes it is built on, so it is destroyed before them.
  std::unique_ptr<StartRaceState> state_;
};

// Time stamps 0, 0.5, 1.0, 1.5: frames 1 and 2 begin at 0.5 and 1.0 with one overtake check each, frame
// 3 never does, and each step places the horses at the time since the current frame: (t, 0) before 0.5,
// (t - 0.5, 1) before 1.0, (t - 1.0, 2) from then on.
TEST_F(RacePlaybackTest, PlaysTheWorkedExample) {
  StoreRanking(4);
  // The first two records are 0.01 s apart, less than a frame at 60 per second, so both are due
  // together.
  info_.records = {0.61f, 0.62f, 1.2f};
  Begin();
  const double start = Engine().Clock().FixedTime();
  EXPECT_EQ(horse_.started, 1);
  EXPECT_EQ(manager_.hoof, 1);
  // Stops short of the race end at 1.2 + 2.0 = 3.2, so no state change is expected yet; the
  // further second below passes it.
  RunFor(2.5);
  ASSERT_FALSE(horse_.steps.empty());
  int32_t index = 0;
  for (std::size_t k = 0; k < horse_.steps.size(); ++k) {
    const auto [t, frame] = horse_.steps[k];
    const auto elapsed = static_cast<float>(horse_.clocks[k] - start);
    // The frame may repeat or advance by one; a skipped frame or a step back fails.
    EXPECT_TRUE(frame == index || frame == index + 1) << "one frame at a time, at " << elapsed;
    index = frame;
    // The frame the worked example places the horses on, either one a hair from a frame's start.
    const int32_t due = elapsed < 0.5f ? 0 : elapsed < 1.0f ? 1 : 2;
    // Within a millisecond of 0.5 or 1.0, float rounding may put the step on either side, so the
    // frame is not compared there. The time check below uses the frame actually reported and still
    // holds.
    const bool onEdge = std::abs(elapsed - 0.5f) < 1e-3f || std::abs(elapsed - 1.0f) < 1e-3f;
    if (!onEdge) {
      EXPECT_EQ(frame, due) << "at " << elapsed;
    }
    ASSERT_GE(frame, 0);
    ASSERT_LE(frame, 2);
    // At 0.75 s the horses are on frame 1, which began at 0.5, so t is 0.25.
    EXPECT_NEAR(t, elapsed - info_.timeStamps[static_cast<std::size_t>(frame)], 1e-4f) << "at " << elapsed;
  }
  EXPECT_EQ(index, 2);
  EXPECT_THAT(horse_.pre, ElementsAre(1, 2));
  EXPECT_EQ(announcer_.overTakes, 2);
  EXPECT_GE(horse_.steps.back().first, 1.0f);  // over the last interval, past frame 3 at t - 1.0 >= 0.5
  // The cameras are stepped exactly as often as the horse, once per physics step.
  EXPECT_EQ(cameras_.steps, static_cast<int>(horse_.steps.size()));
  // The first two places finish within one frame of each other: their calls come in two frames.
  ASSERT_EQ(announcer_.calls.size(), 4u);
  // The index comes from the distance table, so it is read from the state and not written as a
  // number. The 2 in the next check is the stadium index the fake info returns.
  EXPECT_EQ(announcer_.calls[0], "start " + std::to_string(state_->DistanceIndex()));
  EXPECT_THAT(std::vector<std::string>(announcer_.calls.begin() + 1, announcer_.calls.end()),
              ElementsAre("first 2", "second", "third"));
  EXPECT_EQ(manager_.next, 0);
  RunFor(1.0);
  // At least one and not exactly one, because the fake manager leaves the state running after its
  // first request.
  EXPECT_GE(manager_.next, 1);
}

// With two frames no frame ever begins: the horses move from frame 0 to frame 1 the whole race.
TEST_F(RacePlaybackTest, TwoFramesStayOnTheFirstInterval) {
  StoreRanking(2);
  info_.records = {0.2f, 0.3f, 0.4f};
  Begin();
  // Runs well past the second stamp at 0.5, where a frame would have begun if the last one
  // counted.
  RunFor(1.0);
  EXPECT_TRUE(horse_.pre.empty());
  EXPECT_EQ(announcer_.overTakes, 0);
  for (const auto& step : horse_.steps) EXPECT_EQ(step.second, 0);
}

// The shipped track lengths pick their distance clip; a track without a row in the distance table gets
// none (-1), and the start call leaves the clip out.
TEST_F(RacePlaybackTest, DistanceClipFollowsTheTrackLength) {
  StoreRanking(2);
  info_.records = {1.0f, 1.0f, 1.0f};
  EXPECT_GE(Begin().DistanceIndex(), 0);
  info_.trackIndex = 99;
  // Built directly and never started: the distance index is already settled by construction.
  StartRaceState unknown(manager_, info_, cameras_);
  EXPECT_EQ(unknown.DistanceIndex(), -1);
}

struct GateCase {
  glm::vec3 p0, p1;
  float startPosSpace, horseSpace;
  glm::vec3 position;
};

TEST(GatePlacementTest, StandsInTheMiddleOfTheLanesLookingDownTheStraight) {
  // The offset is startPosSpace plus 5.5 lane spacings, the middle of 12 lanes: 2 + 5.5 * 1.5 =
  // 10.25, 3 + 8.25 = 11.25 and 4 + 5.5 * 1.7 = 13.35. It points sideways from the straight: +x
  // when running along +z, -z along +x, and -x along -z.
  const GateCase cases[] = {
      {{0, 0, 0}, {0, 0, 10}, 2.0f, 1.5f, {10.25f, 0, 0}},
      {{0, 0, 0}, {200, 0, 0}, 3.0f, 1.5f, {0, 0, -11.25f}},
      {{5, 0, 5}, {5, 0, -20}, 4.0f, 1.7f, {5 - 13.35f, 0, 5}},
  };
  for (const GateCase& c : cases) {
    const glm::vec3 at = GateController::GatePosition(c.p0, c.p1, c.startPosSpace, c.horseSpace);
    EXPECT_NEAR(glm::distance(at, c.position), 0.0f, 1e-4f) << at.x << " " << at.z;
    // The rotation turns +z onto the straight. Normalizing drops its length, so 10 and 200 units
    // are treated alike.
    const glm::vec3 forward = GateController::StartRotation(c.p0, c.p1) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, glm::normalize(c.p1 - c.p0)), 0.0f, 1e-4f);
  }
}

// The shipped gate: doors open 1.0 s after the start with one gate sound, the gate hides at 10 s.
TEST_F(RacePlaybackTest, GateOpensOnceThenHides) {
  auto device = std::make_shared<platform::NullAudioDevice>();
  // In place before the gate is created and started, with effects switched on, so that the gate
  // sound reaches this device's records.
  platform::SetAudioDevice(device);
  SoundManager::Instance()->SetEffectSound(true);
  auto made = AssetBundleLoader::InstantiateAssetBundle("map/stadium_01", "Stadium_01_Gate");
  ASSERT_TRUE(made) << made.Error();
  auto* gate = (*made)->GetComponent<GateController>();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->_rightDoorTranses.size(), 12u);
  ASSERT_EQ(gate->_leftDoorTranses.size(), 12u);
  // A copy taken before the start, since the door's own rotation changes as it opens.
  const glm::quat closed = gate->_rightDoorTranses[0]->LocalRotation();
  gate->StartRace();
  // The waits add up to 0.9, 1.1, 9.1 and 10.1 s, one on each side of the opening at 1.0 and of
  // the hiding at 10.
  RunFor(0.9);
  EXPECT_FALSE(gate->IsOpen());
  RunFor(0.2);
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_GT(platform::Angle(closed, gate->_rightDoorTranses[0]->LocalRotation()), 89.0f);
  RunFor(8.0);
  EXPECT_TRUE((*made)->ActiveSelf());
  int gateSounds = 0;
  // Counts over the whole run so far, so a gate sound repeated at any time after the opening would
  // show.
  for (const platform::PlayRecord& record : device->Records())
    gateSounds += record.clip == "GateOpen" ? 1 : 0;
  EXPECT_EQ(gateSounds, 1);
  RunFor(1.0);
  EXPECT_FALSE((*made)->ActiveSelf());
  platform::SetAudioDevice(nullptr);
}

}  // namespace
