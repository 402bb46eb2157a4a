#pragma once

#include "platform/engine/Component.h"

class IReadyManager;

// The two side buttons of the paddock scene that open the horse list and the odds board.
class ReadySideController : public platform::Component {
 public:
  void Initialize(IReadyManager* readyManager) { _readyManager = readyManager; }
  void OnHorseList();
  void OnBettingStatus();

 private:
  IReadyManager* _readyManager = nullptr;
};
