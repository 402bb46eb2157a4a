#pragma once

#include <cstdint>
#include <functional>

#include "core/data/GameEnums.h"

// The paddock scene's manager as its pages, the request wrapper and the game state see it.
class IReadyManager {
 public:
  virtual ~IReadyManager() = default;
  virtual void OnRace() = 0;           // the replay is stored: stage the race scene
  virtual void OnPaddockPage() = 0;    // top bar: show the paddock page
  virtual void OnBettingPage() = 0;    // top bar: show the betting page
  virtual void OnHorseList() = 0;      // side button: show the horse list overlay
  virtual void OnBettingStatus() = 0;  // side button: show the odds board overlay
  virtual void OnGuide() = 0;          // top bar: show the current page's guide
  virtual void OnRequestReplay() = 0;  // the entered stadium turned to racing: request its replay
  // The shared OK/Cancel box with message text row index; OK runs action.
  virtual void OnMessageBox(int32_t index, std::function<void()> action) = 0;
  virtual void SetErrorMessage(ErrorCode errorCode) = 0;  // the error box with that code's text
  // The connection state may have changed: when it is lost, offer reconnecting or quitting.
  virtual void RefreshServer() = 0;
};
