#pragma once

#include <string>
#include <vector>

#include "core/util/PathRule.h"
#include "race/ARaceState.h"

// The race states in their fixed order; RaceManager makes one of each.
enum class RaceStateEnum : int32_t {
  LoadRace = 0,
  StartDirecting = 1,
  StartWaiting = 2,
  StartRace = 3,
  ResultRace = 4,
};

// State 0: LoadRace, then waits for the stadium's 3D scene.
class LoadRaceState : public ARaceState {
 public:
  using ARaceState::ARaceState;
  void StartState() override;
  void CheckEndState() override;
};

// State 1: the camera flies in to the gate along the track scene's start directing path.
class StartDirectingRaceState : public ARaceState {
 public:
  StartDirectingRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo);
  void StartState() override;
  void PhysicsUpdate() override;
  void CheckEndState() override;

  // Empty unless the start directing asset could not be read.
  const std::string& LoadError() const { return _loadError; }
  bool IsComplete() const { return _isComplete; }

 private:
  std::vector<SystemLine> _systemLineList;
  float _speed = 0.0f;
  platform::Transform* _cameraTrans = nullptr;
  PathFollower _follower{{}, 0.0f};
  bool _isComplete = false;
  std::string _loadError;
};

// State 2: the count-down, 2.0 s of the frame clock.
class StartWaitingRaceState : public ARaceState {
 public:
  static constexpr float kWaitSeconds = 2.0f;
  using ARaceState::ARaceState;
  void StartState() override;
  void CheckEndState() override;

 private:
  double _startTime = 0.0;
};

// State 3: the replay playback, from the opening of the gate to RaceEndTime.
class StartRaceState : public ARaceState {
 public:
  StartRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo, IRaceCameraManager& raceCameraManager);
  void StartState() override;
  void Update() override;
  void PhysicsUpdate() override;
  void CheckEndState() override;

  int32_t TimeStampIndex() const { return _timeStampIndex; }
  int32_t DistanceIndex() const { return _distanceIndex; }

 private:
  double _raceStartTime = 0.0;
  double _startTime = 0.0;
  int32_t _timeStampIndex = 0;
  IRaceCameraManager& _raceCameraManager;
  int32_t _distanceIndex = -1;
  int32_t _recordIndex = 0;
  float _ratio[2] = {0.0f, 0.0f};
};
