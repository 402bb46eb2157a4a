#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "title/TitleEnums.h"

namespace gallop_app {

// Plays the title as a player would (headless runs, or --autoplay): taps the guest sign-in, agrees to the
// terms, types a nickname and taps the touch screen, through the same input path as a finger. It prints each
// title state it sees, so a headless run leaves a transcript. One action per frame, in order.
class TitleAutoPlayer {
 public:
  TitleAutoPlayer(platform::Engine& engine, std::string nickname);
  ~TitleAutoPlayer();
  TitleAutoPlayer(const TitleAutoPlayer&) = delete;
  TitleAutoPlayer& operator=(const TitleAutoPlayer&) = delete;

  // The title reached its touch screen (the lobby hand-off comes next).
  bool ReachedTouchScreen() const { return reachedTouchScreen_; }

 private:
  void Step();
  // Queues `action` once each time the object at `path` becomes active.
  void OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions);
  void Tap(std::string path);
  void Type(std::string text);

  platform::Engine& engine_;
  std::string nickname_;
  platform::HookId hook_ = 0;
  std::deque<std::function<void()>> actions_;
  TitleStateEnum lastState_ = TitleStateEnum::EndTitleState;
  bool loginShown_ = false;
  bool termsShown_ = false;
  bool nicknameShown_ = false;
  bool touchShown_ = false;
  bool reachedTouchScreen_ = false;
};

}  // namespace gallop_app
