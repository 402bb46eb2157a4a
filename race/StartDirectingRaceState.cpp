/*
 * Flies the camera along the track's opening path, then passes control to the next race state.
 * StartState attaches the camera to the gate and starts the follower, PhysicsUpdate moves the
 * camera in local coordinates, and _isComplete tells CheckEndState when to detach it and move on.
 * The follower is started and stepped on the same fixed clock.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "race/AudienceSoundController.h"
#include "race/IAnnouncerManager.h"
#include "race/RaceRecords.h"
#include "race/RaceStates.h"
#include "race/TrackDirecting.h"

namespace {
double PhysicsClock() {
  return platform::Engine::Current().Clock().FixedTime();
}
}  // namespace

StartDirectingRaceState::StartDirectingRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo)
    : ARaceState(raceManager, raceInfo) {
  const std::shared_ptr<StartDirectingAsset> asset =
      LoadTrackDirecting<StartDirectingAsset>(_raceInfo.TrackIndex(), "_StartDirecting", _loadError);
  if (asset == nullptr) return;
  _systemLineList = BuildPath(asset->CameraPointList, PathRotations::With);
  _speed = asset->Speed;
  _follower = PathFollower(_systemLineList, _speed);
  if (platform::Camera* camera = platform::Camera::Main()) _cameraTrans = &camera->GetTransform();
}

void StartDirectingRaceState::StartState() {
  _isComplete = false;
  _follower.Start(PhysicsClock());
  IGateController* gate = _raceInfo.GateCtrl();
  if (_cameraTrans != nullptr && gate != nullptr && gate->GateTransfom() != nullptr) {
    _cameraTrans->SetParent(gate->GateTransfom(), false);
    // The first pose is written after the parent is set, because local values are measured from
    // the gate; without it the camera would wait for the first physics step to get there.
    if (!_follower.IsEmpty()) {
      _cameraTrans->SetLocalPosition(_follower.Position());
      _cameraTrans->SetLocalRotation(_follower.Rotation());
    }
  }
  // An empty path has nothing to fly: the count-down follows at once.
  _isComplete = _follower.IsComplete() || _follower.IsEmpty();
  if (AudienceSoundController* audience = _raceInfo.AudienceSoundCtrl()) audience->PlayAudienceSound();
  if (IAnnouncerManager* announcer = _raceInfo.IAnnouncerManager_())
    announcer->ReadyRaceAnnouncer(_raceInfo.StadiumIndex());
}

void StartDirectingRaceState::PhysicsUpdate() {
  if (_isComplete) return;
  _follower.Step(PhysicsClock());
  if (_cameraTrans != nullptr) {
    _cameraTrans->SetLocalPosition(_follower.Position());
    _cameraTrans->SetLocalRotation(_follower.Rotation());
  }
  // Checked after the pose is written, so the camera ends on the path's final pose.
  if (_follower.IsComplete()) _isComplete = true;
}

void StartDirectingRaceState::CheckEndState() {
  if (!_isComplete) return;
  // The camera has to leave the gate before the next state begins, or later local writes would
  // still be relative to it.
  if (_cameraTrans != nullptr) _cameraTrans->SetParent(nullptr, true);
  _raceManager.NextRaceState();
}
