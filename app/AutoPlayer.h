#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "title/TitleEnums.h"

namespace gallop_app {

// Plays the game as a player would (headless runs, or --autoplay), through the same input path as a
// finger: on the title it taps the guest sign-in, agrees to the terms, types a nickname and taps the
// touch screen; in the lobby it looks at the mail page, goes back to the main page and enters a stadium
// that is taking bets. It answers every box it meets (an error box with its OK, the connection-lost box
// with reconnect) and prints a transcript line per step: the scene, what it tapped, the balances. One
// action per frame, in order.
class AutoPlayer {
 public:
  AutoPlayer(platform::Engine& engine, std::string nickname);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // The title reached its touch screen (the lobby hand-off comes next).
  bool ReachedTouchScreen() const { return reachedTouchScreen_; }
  // A stadium's entry was tapped and the paddock scene loaded.
  bool EnteredStadium() const { return enteredStadium_; }

 private:
  enum class LobbyStep { Arrive, ShowMail, BackToMain, Enter, Done };

  void Step();
  void StepTitle();
  void StepLobby();
  // Answers a box that is open; true when it did (nothing else is done that frame).
  bool AnswerBoxes();
  // Queues `action` once each time the object at `path` becomes active.
  void OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions);
  void Tap(std::string path);
  void Type(std::string text);
  // Waits `frames` frames before the next queued action.
  void Wait(int frames);
  std::string Balances() const;

  platform::Engine& engine_;
  std::string nickname_;
  platform::HookId hook_ = 0;
  std::deque<std::function<void()>> actions_;
  int waitFrames_ = 0;
  std::string lastScene_;
  TitleStateEnum lastState_ = TitleStateEnum::EndTitleState;
  bool loginShown_ = false;
  bool termsShown_ = false;
  bool nicknameShown_ = false;
  bool touchShown_ = false;
  bool reachedTouchScreen_ = false;
  LobbyStep lobbyStep_ = LobbyStep::Arrive;
  bool waitingForBets_ = false;
  bool enteredStadium_ = false;
};

}  // namespace gallop_app
