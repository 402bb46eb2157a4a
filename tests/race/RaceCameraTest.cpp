#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "race/RaceCameraStates.h"
#include "tests/support/SceneFixture.h"

namespace {

// A horse that stands where the test puts it.
class StillHorse : public IHorseController {
 public:
  platform::Transform* Trans() const override { return nullptr; }
  glm::vec3 Position() const override { return position; }
  glm::vec3 LookAtPosition() const override { return lookAt; }
  glm::vec3 PrePosition() const override { return pre; }
  void SetPrePosition(int32_t) override {}
  void SetRacePosition(float, int32_t) override {}
  void StartRace() override {}
  void InitResult(glm::vec3, bool, float, bool, platform::Transform*) override {}
  void SetPosition(glm::vec3) override {}
  void SetActive(bool) override {}

  glm::vec3 position{0.0f}, lookAt{0.0f}, pre{0.0f};
};

// One race camera over three still horses, the running order set frame by frame, stepped by hand on
// the engine's physics clock.
class RaceCameraTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    camera_ = &Engine().CreateGameObject("RaceCamera")->GetTransform();
    horses_[0].lookAt = {0, 1, 40};
    horses_[1].lookAt = {10, 1, 40};
    horses_[1].pre = {20, 1, 60};
    horses_[2].lookAt = {-10, 1, 40};
    horses_[2].pre = {-20, 1, 60};
  }
  // One frame per running order.
  static void StoreRanking(const std::vector<std::vector<int16_t>>& orders) {
    Replay replay;
    for (const auto& order : orders) {
      ::Frame frame;
      for (int16_t lane : order) frame.horses_.push_back(Horse{lane, {0.0f, 0.0f}, false, false});
      replay.frames_.push_back(frame);
    }
    GameDataManager::Instance()->SetRaceRanking(replay);
  }
  ARaceCameraState& Make(CameraEditorEnum kind, int32_t rank, const glm::vec3& position, float speed = 0.0f) {
    CameraData data;
    data.CamEditorEnum = kind;
    data.CamPosition = position;
    data.Rank = rank;
    data.Speed = speed;
    state_ = MakeRaceCameraState(kind);
    state_->Initialize(horseList_, camera_, data);
    return *state_;
  }
  double Clock() { return Engine().Clock().FixedTime(); }
  // The angle in degrees between the camera's view and the line to `point`.
  float OffLine(const glm::vec3& point) const {
    const glm::vec3 to = glm::normalize(point - camera_->Position());
    return glm::degrees(std::acos(std::clamp(glm::dot(camera_->Forward(), to), -1.0f, 1.0f)));
  }

  StillHorse horses_[3];
  std::vector<IHorseController*> horseList_{&horses_[0], &horses_[1], &horses_[2]};
  platform::Transform* camera_ = nullptr;
  std::unique_ptr<ARaceCameraState> state_;
};

// The cameras that turn to a place: when the lane in their place changes, the look point glides for
// 1.0 s from the old look point to the new horse's look-ahead point, then follows its look-at point; a
// change in another place leaves them looking at their own horse.
TEST_F(RaceCameraTest, TheLookGlidesForOneSecondOnlyWhenTheFollowedPlaceChanges) {
  struct Case {
    CameraEditorEnum kind;
    int32_t rank;
    int newLane;  // the lane in the followed place after the change
    bool glides;
  };
  const Case cases[] = {
      {CameraEditorEnum::CameraStandRanking, 1, 2, true},
      {CameraEditorEnum::CameraMoveRanking, 1, 2, true},
      {CameraEditorEnum::CameraStandRanking, 3, 3, false},  // places 1 and 2 swap; place 3 stays lane 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " rank " + std::to_string(c.rank));
    StoreRanking({{1, 2, 3}, {2, 1, 3}});
    GameDataManager::Instance()->SetCurrentRanking(0);
    ARaceCameraState& camera = Make(c.kind, c.rank, {0, 8, -20});
    camera.StartState();
    const StillHorse& before = horses_[c.rank - 1];
    const StillHorse& after = horses_[c.newLane - 1];
    camera.PhysicsUpdate();
    EXPECT_LT(OffLine(before.lookAt), 0.1f);

    GameDataManager::Instance()->SetCurrentRanking(1);
    const double changed = Clock();
    camera.PhysicsUpdate();
    if (!c.glides) {
      EXPECT_LT(OffLine(after.lookAt), 0.1f);
      RunFor(0.5);
      camera.PhysicsUpdate();
      EXPECT_LT(OffLine(after.lookAt), 0.1f);
      continue;
    }
    EXPECT_LT(OffLine(before.lookAt), 0.1f) << "the glide starts at the old look point";
    RunFor(0.4);
    const auto a = static_cast<float>(Clock() - changed);
    ASSERT_GT(a, 0.3f);
    ASSERT_LT(a, 0.7f);
    camera.PhysicsUpdate();
    EXPECT_LT(OffLine(glm::mix(before.lookAt, after.pre, a)), 0.1f);
    RunFor(0.4);
    ASSERT_LT(Clock() - changed, 1.0);
    camera.PhysicsUpdate();
    EXPECT_GT(OffLine(after.lookAt), 1.0f) << "still gliding before 1.0 s";
    RunFor(0.3);
    camera.PhysicsUpdate();  // 1.0 s past the change: the glide's last step reaches the look-ahead point
    EXPECT_LT(OffLine(after.pre), 0.1f);
    camera.PhysicsUpdate();
    EXPECT_LT(OffLine(after.lookAt), 0.1f);
  }
}

// The riding camera keeps its offset from the horse in its place; when the lane there changes it sets
// off from where it is towards the new horse at Speed and rides with it once it has caught up.
TEST_F(RaceCameraTest, TheRidingCameraCatchesUpWithANewHorseAtItsSpeed) {
  const glm::vec3 offset{0, 3, -6};
  constexpr float kSpeed = 10.0f;
  horses_[0].position = {0, 0, 0};
  horses_[1].position = {30, 0, 0};
  StoreRanking({{1, 2, 3}, {2, 1, 3}});
  GameDataManager::Instance()->SetCurrentRanking(0);
  ARaceCameraState& camera = Make(CameraEditorEnum::CameraLookAtRanking, 1, offset, kSpeed);
  camera.StartState();
  EXPECT_LT(glm::distance(camera_->Position(), offset), 1e-4f);
  EXPECT_LT(OffLine(horses_[0].lookAt), 0.1f);

  horses_[0].position = {0, 0, 12};
  RunFor(2.0);
  camera.PhysicsUpdate();
  const glm::vec3 riding = horses_[0].position + offset;
  ASSERT_LT(glm::distance(camera_->Position(), riding), 1e-4f) << "rides with the leader";

  GameDataManager::Instance()->SetCurrentRanking(1);
  const double changed = Clock();
  camera.PhysicsUpdate();
  EXPECT_LT(glm::distance(camera_->Position(), riding), 1e-4f) << "sets off from where it is";
  const glm::vec3 target = horses_[1].position + offset;
  RunFor(1.0);
  const auto travelled = static_cast<float>(Clock() - changed) * kSpeed;
  ASSERT_LT(travelled, glm::distance(riding, target));
  camera.PhysicsUpdate();
  EXPECT_NEAR(glm::distance(camera_->Position(), riding), travelled, 1e-3f);
  EXPECT_NEAR(glm::distance(camera_->Position(), target), glm::distance(riding, target) - travelled, 1e-3f);

  RunFor(3.0);
  camera.PhysicsUpdate();
  EXPECT_LT(glm::distance(camera_->Position(), target), 1e-4f);
  horses_[1].position = {34, 0, 5};
  camera.PhysicsUpdate();
  EXPECT_LT(glm::distance(camera_->Position(), horses_[1].position + offset), 1e-4f);
  EXPECT_LT(OffLine(horses_[1].lookAt), 0.1f);
}

}  // namespace
