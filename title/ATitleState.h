#pragma once

#include "title/ITitleInfo.h"
#include "title/ITitleManager.h"

// One state of the title's machine. Made once by the manager and entered any number of times; it keeps
// its fields between entries.
class ATitleState {
 public:
  virtual ~ATitleState() = default;

  void Initialize(ITitleManager* titleManager, const ITitleInfo* titleInfo) {
    _titleManagerInterface = titleManager;
    _titleInfoInterface = titleInfo;
  }

  virtual void StartState() = 0;  // each time the state is entered
  virtual void Update() {}        // each frame, before CheckEndState
  virtual void CheckEndState() = 0;

 protected:
  void ChangeState(TitleStateEnum state) { _titleManagerInterface->ChangeState(state); }

  ITitleManager* _titleManagerInterface = nullptr;
  const ITitleInfo* _titleInfoInterface = nullptr;
};
