#pragma once

#include "core/data/GameEnums.h"
#include "title/ATitleState.h"

// A state that sends one game-server request when entered and acts once on its reply code.
class ARequestState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;

 protected:
  virtual void Send() = 0;
  virtual void OnReply(ErrorCode code) = 0;

  // The error box once, then the retry/quit box whose retry enters `retry` again; the machine stands
  // still meanwhile, so nothing reopens a box every frame.
  void FailWithRetry(ErrorCode code, TitleStateEnum retry);
};
