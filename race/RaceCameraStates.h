#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/util/PathRule.h"
#include "race/RaceRecords.h"

class IHorseController;
class IRankingData;
namespace platform {
class Transform;
}

// One race camera set-up, started when a horse enters its trigger box and stepped once per physics
// step until the next one takes over.
class ARaceCameraState {
 public:
  virtual ~ARaceCameraState() = default;
  virtual void Initialize(std::span<IHorseController* const> horseCtrls, platform::Transform* cameraTrans,
                          const CameraData& cameraData);
  virtual void StartState() = 0;
  virtual void PhysicsUpdate() {}
  virtual void ClearData() { _cameraPointInfoList.clear(); }
  int32_t Rank() const { return _rank; }

 protected:
  // The horse in place Rank now, or null (a rank beyond the field, a lane 0): the camera then keeps still.
  IHorseController* FollowedHorse();
  static double PhysicsClock();

  std::span<IHorseController* const> _horseCtrls;
  platform::Transform* _cameraTrans = nullptr;
  glm::vec3 _cameraPosition{0.0f};
  glm::quat _cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int32_t _rank = 0;
  int32_t _lane = 0;
  float _speed = 0.0f;
  std::vector<CameraPointInfo> _cameraPointInfoList;
  IRankingData* _currentRankingData = nullptr;
};

// The look rule shared by the ranking kinds: on a change of the followed lane the look point glides for
// 1.0 s from where it was to the new horse's look-ahead point, then follows the horse's look-at point.
class RankingLook {
 public:
  static constexpr double kBlendSeconds = 1.0;
  void Begin(const glm::vec3& lookAt, int32_t lane);
  // Returns true when the lane changed this step.
  bool Step(platform::Transform& camera, const IHorseController& horse, int32_t lane, double clock);

  glm::vec3 _lookAtPosition{0.0f};
  glm::vec3 _startLookAtPosition{0.0f};
  glm::vec3 _preLookAtPosition{0.0f};
  int32_t _beforeLane = 0;
  double _startTime = 0.0;
  bool _isLookChange = false;
};

class RaceCameraStandState : public ARaceCameraState {
 public:
  void StartState() override;
};

class RaceCameraStandRankingState : public ARaceCameraState {
 public:
  void StartState() override;
  void PhysicsUpdate() override;

 private:
  RankingLook _look;
};

class RaceCameraMoveState : public ARaceCameraState {
 public:
  void Initialize(std::span<IHorseController* const> horseCtrls, platform::Transform* cameraTrans,
                  const CameraData& cameraData) override;
  void StartState() override;
  void PhysicsUpdate() override;

 private:
  std::vector<SystemLine> _systemLineList;
  PathFollower _follower{{}, 0.0f};
};

class RaceCameraMoveRankingState : public ARaceCameraState {
 public:
  void Initialize(std::span<IHorseController* const> horseCtrls, platform::Transform* cameraTrans,
                  const CameraData& cameraData) override;
  void StartState() override;
  void PhysicsUpdate() override;

 private:
  std::vector<SystemLine> _systemLines;
  PathFollower _follower{{}, 0.0f};
  RankingLook _look;
};

class RaceCameraLookAtRankingState : public ARaceCameraState {
 public:
  void StartState() override;
  void PhysicsUpdate() override;

 private:
  glm::vec3 _beforePosition{0.0f};
  glm::vec3 _goToPosition{0.0f};
  RankingLook _look;
};

// The state class of a camera kind; null for a kind outside 0..4 (that camera is skipped).
std::unique_ptr<ARaceCameraState> MakeRaceCameraState(CameraEditorEnum kind);
