#pragma once

#include "race/RaceInterfaces.h"

// One phase of the race. The manager starts it, steps it each frame (Update, then CheckEndState) and
// each physics step, and moves on when CheckEndState says so through NextRaceState.
class ARaceState {
 public:
  ARaceState(IRaceManager& raceManager, IRaceInfo& raceInfo)
      : _raceManager(raceManager), _raceInfo(raceInfo) {}
  virtual ~ARaceState() = default;

  virtual void StartState() = 0;
  virtual void Update() {}
  virtual void PhysicsUpdate() {}
  virtual void CheckEndState() = 0;
  virtual void ClearState() {}

 protected:
  IRaceManager& _raceManager;
  IRaceInfo& _raceInfo;
};
