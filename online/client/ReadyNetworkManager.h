#pragma once

#include <cstdint>

#include "core/data/GameEnums.h"
#include "online/client/IReadyNetworkManager.h"
#include "online/client/RequestIndicator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

class IReadyManager;

// The paddock's request wrapper, on the same object as the paddock manager. Placing the tickets runs
// one bet after another in a routine, over the tickets that were unplaced when it started; only one
// such run goes at a time.
class ReadyNetworkManager : public platform::Component, public IReadyNetworkManager {
 public:
  void OnReadyRequestBet(int16_t stadiumIndex) override;
  void OnReadyRequestReplay(int16_t stadiumIndex) override;
  void OnReadyRequestUnsubscribeStadium() override;

  bool IsIndicatorShown() const { return _indicator.IsShown(); }
  bool IsBetting() const { return _betRun.IsRunning(); }

  platform::Weak<platform::Transform> _indicatorRoot;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine BetRoutine(int16_t stadiumIndex);

  // The scene manager on the same object, looked up again while missing (components may be added in
  // any order).
  IReadyManager* Manager();
  void ReportError(ErrorCode code);

  IReadyManager* _readyManager = nullptr;
  RequestIndicator _indicator;
  bool _isRequest = false;
  platform::RoutineHandle _betRun;
};
