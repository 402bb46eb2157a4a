/*
 * Implements the kinds of race camera: fixed, turning after a ranked horse, moving along a path,
 * or travelling with a horse. Initialize stores the set-up, StartState puts the camera in its
 * opening pose, and PhysicsUpdate moves it on, with all timing taken from the fixed-step clock.
 * The ranking kinds first call FollowedHorse, which finds the horse and records its lane, then
 * hand that lane to RankingLook, which notices a change and blends the view across.
 */
#include "race/RaceCameraStates.h"

#include <algorithm>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

void ARaceCameraState::Initialize(std::span<IHorseController* const> horseCtrls,
                                  platform::Transform* cameraTrans, const CameraData& cameraData) {
  // Only a view is kept, so the caller's horse list has to outlive the state and stay in place.
  _horseCtrls = horseCtrls;
  _cameraTrans = cameraTrans;
  _cameraPosition = cameraData.CamPosition;
  _cameraRotation = cameraData.CamRotation;
  _rank = cameraData.Rank;
  _speed = cameraData.Speed;
  _cameraPointInfoList.insert(_cameraPointInfoList.end(), cameraData.CamPointList.begin(),
                              cameraData.CamPointList.end());
  _currentRankingData = &GameDataManager::Instance()->ICurrentRankingData_();
}

double ARaceCameraState::PhysicsClock() {
  return platform::Engine::Current().Clock().FixedTime();
}

// Ranks and lanes both count from 1. Rank 2 in a ranking of 4, 7, 1 gives lane 7 and so element 6
// of the horses. _lane is written here, so callers read it only after this call returns a horse.
IHorseController* ARaceCameraState::FollowedHorse() {
  if (_currentRankingData == nullptr || _rank < 1) return nullptr;
  std::span<const int16_t> ranking = _currentRankingData->RankingView();
  if (static_cast<std::size_t>(_rank) > ranking.size()) return nullptr;
  _lane = ranking[static_cast<std::size_t>(_rank) - 1];
  if (_lane < 1 || static_cast<std::size_t>(_lane) > _horseCtrls.size()) return nullptr;
  return _horseCtrls[static_cast<std::size_t>(_lane) - 1];
}

// Leaves _startTime alone; the states set it themselves right after this call.
void RankingLook::Begin(const glm::vec3& lookAt, int32_t lane) {
  _lookAtPosition = _startLookAtPosition = lookAt;
  _beforeLane = lane;
  _isLookChange = false;
}

bool RankingLook::Step(platform::Transform& camera, const IHorseController& horse, int32_t lane,
                       double clock) {
  const bool changed = lane != _beforeLane;
  if (changed) {
    _beforeLane = lane;
    // Starting from the current look point keeps the view from jumping, even when the lane changes
    // again in the middle of a blend.
    _startLookAtPosition = _lookAtPosition;
    // Captured once, so the blend heads for a fixed point while the horse runs on towards it.
    _preLookAtPosition = horse.PrePosition();
    _startTime = clock;
    _isLookChange = true;
  }
  glm::vec3 look;
  if (_isLookChange) {
    const double elapsed = clock - _startTime;
    // The step that ends the blend still uses the clamped factor 1 and lands on the captured
    // point; the horse's live look-at point takes over from the next step. Half a second in, the
    // look point is midway between the two.
    if (elapsed >= kBlendSeconds) _isLookChange = false;
    const auto a = static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
    look = glm::mix(_startLookAtPosition, _preLookAtPosition, a);
  } else {
    look = horse.LookAtPosition();
  }
  _lookAtPosition = look;
  camera.LookAt(look);
  return changed;
}

// The pose set here lasts for the whole shot, since this kind inherits the empty PhysicsUpdate.
void RaceCameraStandState::StartState() {
  if (_cameraTrans == nullptr) return;
  _cameraTrans->SetPosition(_cameraPosition);
  _cameraTrans->SetRotation(_cameraRotation);
}

void RaceCameraStandRankingState::StartState() {
  if (_cameraTrans == nullptr) return;
  _cameraTrans->SetPosition(_cameraPosition);
  IHorseController* horse = FollowedHorse();
  if (horse == nullptr) return;
  _look.Begin(horse->LookAtPosition(), _lane);
  _look._startTime = PhysicsClock();
  _cameraTrans->LookAt(_look._lookAtPosition);
}

void RaceCameraStandRankingState::PhysicsUpdate() {
  IHorseController* horse = FollowedHorse();
  if (_cameraTrans == nullptr || horse == nullptr) return;
  _look.Step(*_cameraTrans, *horse, _lane, PhysicsClock());
}

void RaceCameraMoveState::Initialize(std::span<IHorseController* const> horseCtrls,
                                     platform::Transform* cameraTrans, const CameraData& cameraData) {
  // The base call comes first because it fills _speed, which the follower is built with.
  ARaceCameraState::Initialize(horseCtrls, cameraTrans, cameraData);
  _systemLineList = BuildPath(cameraData.CamPointList, PathRotations::With);
  _follower = PathFollower(_systemLineList, _speed);
}

void RaceCameraMoveState::StartState() {
  if (_cameraTrans == nullptr) return;
  _cameraTrans->SetPosition(_cameraPosition);
  _cameraTrans->SetRotation(_cameraRotation);
  _follower.Start(PhysicsClock());
}

void RaceCameraMoveState::PhysicsUpdate() {
  // An empty path keeps the camera where it started.
  if (_cameraTrans == nullptr || _follower.IsEmpty()) return;
  _follower.Step(PhysicsClock());
  _cameraTrans->SetPosition(_follower.Position());
  _cameraTrans->SetRotation(_follower.Rotation());
}

void RaceCameraMoveRankingState::Initialize(std::span<IHorseController* const> horseCtrls,
                                            platform::Transform* cameraTrans, const CameraData& cameraData) {
  ARaceCameraState::Initialize(horseCtrls, cameraTrans, cameraData);
  // Path rotations are left out because RankingLook decides where this camera points.
  _systemLines = BuildPath(cameraData.CamPointList, PathRotations::Without);
  _follower = PathFollower(_systemLines, _speed);
}

void RaceCameraMoveRankingState::StartState() {
  if (_cameraTrans == nullptr) return;
  _cameraTrans->SetPosition(_cameraPosition);
  _follower.Start(PhysicsClock());
  IHorseController* horse = FollowedHorse();
  if (horse == nullptr) return;
  _look.Begin(horse->LookAtPosition(), _lane);
  _look._startTime = PhysicsClock();
  _cameraTrans->LookAt(_look._lookAtPosition);
}

void RaceCameraMoveRankingState::PhysicsUpdate() {
  if (_cameraTrans == nullptr) return;
  // Position is updated before the look, as the direction to the horse depends on where the camera
  // stands. With no horse to follow, the camera still travels its path and keeps its last
  // rotation.
  if (!_follower.IsEmpty()) {
    _follower.Step(PhysicsClock());
    _cameraTrans->SetPosition(_follower.Position());
  }
  if (IHorseController* horse = FollowedHorse()) _look.Step(*_cameraTrans, *horse, _lane, PhysicsClock());
}

void RaceCameraLookAtRankingState::StartState() {
  IHorseController* horse = FollowedHorse();
  if (_cameraTrans == nullptr || horse == nullptr) return;
  _cameraTrans->SetPosition(horse->Position() + _cameraPosition);
  _cameraTrans->LookAt(horse->LookAtPosition());
  // Equal start and goal mean there is no distance to cover yet; the gap opens as the horse moves
  // away.
  _beforePosition = _goToPosition = _cameraTrans->Position();
  _look.Begin(horse->LookAtPosition(), _lane);
  _look._startTime = PhysicsClock();
}

void RaceCameraLookAtRankingState::PhysicsUpdate() {
  IHorseController* horse = FollowedHorse();
  if (_cameraTrans == nullptr || horse == nullptr) return;
  const double clock = PhysicsClock();
  _goToPosition = horse->Position() + _cameraPosition;
  // A new leader restarts the journey from where the camera is now. This Step also resets
  // _startTime, which has to happen before the travelled share is computed below.
  if (_lane != _look._beforeLane) {
    _beforePosition = _cameraTrans->Position();
    // The look blend and the travel share one clock.
    _look.Step(*_cameraTrans, *horse, _lane, clock);
  }
  const float d = glm::distance(_beforePosition, _goToPosition);
  // Share of the way covered at _speed: 2 s at speed 5 over a distance of 20 gives 0.5. The
  // distance is measured afresh each step because the goal moves with the horse, and once the
  // share reaches 1 the camera sits at its offset from the horse. Zero distance counts as arrived,
  // avoiding a division by zero.
  const float e = d > 0.0f ? static_cast<float>(clock - _look._startTime) * _speed / d : 1.0f;
  _cameraTrans->SetPosition(glm::mix(_beforePosition, _goToPosition, std::clamp(e, 0.0f, 1.0f)));
  // Aims again from the new position. After a lane change in this same step the lane already
  // matches, so the blend is not restarted.
  _look.Step(*_cameraTrans, *horse, _lane, clock);
}

// The caller owns the returned state, which still needs Initialize before StartState.
std::unique_ptr<ARaceCameraState> MakeRaceCameraState(CameraEditorEnum kind) {
  switch (kind) {
    case CameraEditorEnum::CameraStand:
      return std::make_unique<RaceCameraStandState>();
    case CameraEditorEnum::CameraStandRanking:
      return std::make_unique<RaceCameraStandRankingState>();
    case CameraEditorEnum::CameraMove:
      return std::make_unique<RaceCameraMoveState>();
    case CameraEditorEnum::CameraMoveRanking:
      return std::make_unique<RaceCameraMoveRankingState>();
    case CameraEditorEnum::CameraLookAtRanking:
      return std::make_unique<RaceCameraLookAtRankingState>();
  }
  return nullptr;
}
