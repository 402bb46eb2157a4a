/*
 * Plays the closing scene of a race and then leaves for the lobby. The constructor loads the
 * directing data and builds two paths, StartState picks the placed horses and starts both
 * followers, PhysicsUpdate moves the winner and the camera along them, and CheckEndState watches
 * the time. Movement runs on the fixed physics clock while the end is timed on the frame clock, so
 * a start time and its later readings must keep to the same clock.
 */
#include "race/ResultRaceState.h"

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "race/AudienceSoundController.h"
#include "race/RaceRecords.h"
#include "race/TrackDirecting.h"

namespace {
double PhysicsClock() {
  return platform::Engine::Current().Clock().FixedTime();
}
double FrameClock() {
  return platform::Engine::Current().Clock().FrameTime();
}
}  // namespace

ResultRaceState::ResultRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo)
    : ARaceState(raceManager, raceInfo) {
  const std::shared_ptr<ResultDirectingAsset> loaded =
      LoadTrackDirecting<ResultDirectingAsset>(_raceInfo.TrackIndex(), "_ResultDirecting", _loadError);
  // Without the asset the members keep their defaults: both paths are empty and the duration is 0,
  // so the first CheckEndState after StartState already goes to the lobby.
  if (loaded == nullptr) return;
  const ResultDirectingAsset& asset = *loaded;
  _duration = asset.ResultDuration;
  _horseLineList = BuildPath(asset.TrackPointList);
  _horseSpeed = asset.HorseSpeed;
  _secondPosition = asset.SecondPosition;
  _thirdPosition = asset.ThirdPosition;
  // Only the first two points decide the direction: x going from 10 to 4 gives true, and a path of
  // fewer than two points gives false.
  _isClockWise = asset.TrackPointList.size() >= 2 &&
                 asset.TrackPointList[0].Position.x > asset.TrackPointList[1].Position.x;
  _cameraLineList = BuildPath(asset.CameraPointList, PathRotations::With);
  _cameraSpeed = asset.CameraSpeed;
  _horseFollower = PathFollower(_horseLineList, _horseSpeed);
  _cameraFollower = PathFollower(_cameraLineList, _cameraSpeed);
  if (platform::Camera* camera = platform::Camera::Main()) _cameraTrans = &camera->GetTransform();
}

void ResultRaceState::StartState() {
  _raceManager.LoadResult();
  if (platform::GameObject* page = _raceInfo.RacePage()) page->SetActive(false);

  // Places without a record (lane 0) keep no horse; the others are looked up by lane.
  const IRecordDataList& records = GameDataManager::Instance()->IRecordDataList_();
  const std::span<IHorseController* const> horses = _raceInfo.HorseCtrls();
  std::array<int16_t, 3> lanes{};
  for (std::size_t k = 0; k < lanes.size(); ++k) {
    if (auto record = records.GetRecordData(static_cast<int32_t>(k))) lanes[k] = record->LaneNumber();
    const auto lane = static_cast<std::size_t>(lanes[k]);
    // Lanes count from 1 and the span from 0, so lane 3 is horses[2]. A negative lane turns into a
    // huge size_t and fails the upper bound.
    _horseCtrls[k] = lane >= 1 && lane <= horses.size() ? horses[lane - 1] : nullptr;
  }
  for (std::size_t i = 0; i < horses.size(); ++i) {
    const auto lane = static_cast<int16_t>(i + 1);
    if (horses[i] != nullptr && lane != lanes[0] && lane != lanes[1] && lane != lanes[2])
      horses[i]->SetActive(false);
  }

  IHorseController* winner = _horseCtrls[0];
  if (winner != nullptr) {
    const glm::vec3 start =
        _horseLineList.empty() ? winner->Position() : _horseLineList.front().GetPosition(0.0f);
    winner->InitResult(start, _isClockWise, _horseSpeed, true, nullptr);
  }
  platform::Transform* carrier = winner != nullptr ? winner->Trans() : nullptr;
  if (_horseCtrls[1] != nullptr)
    _horseCtrls[1]->InitResult(_secondPosition, _isClockWise, _horseSpeed, false, carrier);
  if (_horseCtrls[2] != nullptr)
    _horseCtrls[2]->InitResult(_thirdPosition, _isClockWise, _horseSpeed, false, carrier);

  _horseFollower.Start(PhysicsClock());
  _cameraFollower.Start(PhysicsClock());
  _startTime = FrameClock();
  _leaving = false;

  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGMEnum::Result);
  _raceManager.StopHorseHoof();
  if (AudienceSoundController* audience = _raceInfo.AudienceSoundCtrl()) audience->StopAudienceSound();
}

void ResultRaceState::PhysicsUpdate() {
  // Completion is tested before the step, so the step that reaches the end still writes the final
  // position; after that the winner is left alone.
  if (!_horseFollower.IsEmpty() && !_horseFollower.IsComplete()) {
    _horseFollower.Step(PhysicsClock());
    if (_horseCtrls[0] != nullptr) _horseCtrls[0]->SetPosition(_horseFollower.Position());
  }
  if (!_cameraFollower.IsEmpty() && !_cameraFollower.IsComplete()) {
    _cameraFollower.Step(PhysicsClock());
    if (_cameraTrans != nullptr) {
      _cameraTrans->SetLocalPosition(_cameraFollower.Position());
      _cameraTrans->SetLocalRotation(_cameraFollower.Rotation());
    }
  }
}

void ResultRaceState::CheckEndState() {
  if (_leaving || FrameClock() - _startTime < static_cast<double>(_duration)) return;
  // Set before the call so that later checks, while the scene is still changing, do not ask for
  // the lobby again.
  _leaving = true;
  _raceManager.MoveLobbyScene();
}

void ResultRaceState::ClearState() {
  // The paths are built only in the constructor, so a StartState after this would have nothing to
  // follow.
  _horseFollower = PathFollower({}, 0.0f);
  _cameraFollower = PathFollower({}, 0.0f);
  _horseLineList.clear();
  _cameraLineList.clear();
}
