#pragma once

#include <cstdint>
#include <functional>

#include "core/data/GameEnums.h"
#include "title/TitleEnums.h"

// What the title's states ask of the title manager.
class ITitleManager {
 public:
  using Action = std::function<void()>;

  virtual ~ITitleManager() = default;
  // EndTitleState leaves no current state; any other value makes that state current and starts it,
  // even when it is current already.
  virtual void ChangeState(TitleStateEnum state) = 0;
  virtual void SetActiveLoginButtons(bool isEnable) = 0;  // showing resets the chosen platform
  virtual void SetActiveTerms(bool isEnable) = 0;         // showing clears the agreement
  virtual void SetActiveNickName(bool isEnable) = 0;      // showing clears the entered nickname
  virtual void SetActiveAssetBundle(bool isEnable) = 0;
  virtual void SetActiveTouchScreen(bool isEnable) = 0;
  // The status line: title text row `index`, or hidden.
  virtual void SetMessage(int32_t index, bool enable) = 0;
  virtual void SetLoginPopup() = 0;
  virtual void SetRegisterPopup() = 0;
  // The retry/quit box: retry runs `action` (may be empty), then closes; quit ends the application.
  virtual void SetMessageBox(int32_t index, Action action) = 0;
  virtual void SetErrorMessage(ErrorCode errorCode) = 0;
  virtual void SetVelkoErrorMessage(int32_t error) = 0;
};
