#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"
#include "title/TitleEnums.h"

class LobbyManager;
class RaceManager;
class ReadyManager;
class TitleManager;

namespace platform {
class GameObject;
}

namespace gallop_app {

// The text of the Text component at `path`; empty when there is none.
std::string TextOf(platform::Engine& engine, const std::string& path);
// The object's path from its scene root, as UiInput and Engine::Find take it.
std::string PathOf(const platform::GameObject& object);

// Plays whole rounds as a player would (headless runs, or --autoplay), through the same input path as
// a finger: on the title it taps the guest sign-in, agrees to the terms, types a nickname (another one
// when it is refused) and taps the touch screen; in the lobby it looks at the mail page and enters a
// stadium that is taking bets; in the paddock it opens the betting page and places a mix of Win, Show,
// Quinella and Exacta tickets within the stadium's limits and its gold; it watches the race and the
// result popup and, back in the lobby, receives the round's payouts on the payout page before it goes
// again. It answers every box it meets and prints a transcript line per step: the scene, the state,
// what it tapped, each box, the tickets, the balances and the payouts. One action per frame, in order.
// It never hides a failure: a title box still open after a few retries, a round whose payouts never
// arrive or whose books do not balance ends its play with Failed() and a line that says why.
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
  // Whole rounds played and balanced: tickets placed, the race and its result watched, the payouts
  // received, and the gold before less the stakes plus the payouts is the gold after.
  int64_t RoundsPlayed() const { return roundsPlayed_; }
  // The player gave up; Failure() says why. It does nothing more.
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  // Nothing to do until the server moves on (a stadium to take bets or to start or settle its race):
  // a fast headless run paces its frames to the wall clock meanwhile.
  bool WaitingForServer() const { return waitingForServer_; }
  // Starts each transcript line with the frame it was written in, to match screenshots to it.
  void StampFrames(bool stamp) { stampFrames_ = stamp; }

 private:
  enum class LobbyStep { Arrive, ShowMail, BackToMain, ShowLanguages, CloseSetup, Payouts, Enter, Done };
  enum class ReadyStep { Arrive, OpenBetting, Choose, Placing, Placed };
  enum class PayoutStep { AwaitSettlement, OpenPage, Receiving, Done };

  void Step();
  void OnSceneChange(const std::string& scene);
  // Looks up the scene's manager once and keeps a weak handle to it.
  void FindManager();
  void StepTitle(TitleManager& title);
  // Answers the title's error box or its retry/quit box; true when it did.
  bool AnswerTitleBoxes();
  void StepLobby();
  void StepPayouts();
  void StepReady();
  void ChooseTickets();
  void StepRace(const RaceManager& race);
  // Answers a box that is open; true when it did (nothing else is done that frame).
  bool AnswerBoxes(const char* scene);
  // Queues `action` once each time the object at `path` becomes active.
  void OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions);
  void Tap(std::string path);
  void TapNow(const std::string& path) const;
  void Type(std::string text);
  void Backspace(int count);
  // Waits `frames` frames before the next queued action.
  void Wait(int frames);
  void Say(const std::string& line) const;
  void Fail(std::string why);
  std::string Balances() const;
  int64_t Gold() const;

  platform::Engine& engine_;
  std::string nickname_;
  std::string typedNickname_;
  int nicknameTries_ = 0;
  platform::HookId hook_ = 0;
  std::deque<std::function<void()>> actions_;
  int waitFrames_ = 0;
  std::string lastScene_;
  // The manager of the scene under way; at most one is held.
  platform::Weak<TitleManager> title_;
  platform::Weak<LobbyManager> lobby_;
  platform::Weak<ReadyManager> ready_;
  platform::Weak<RaceManager> race_;
  bool heldManager_ = false;
  std::string failure_;
  int titleRetries_ = 0;
  TitleStateEnum lastState_ = TitleStateEnum::EndTitleState;
  bool loginShown_ = false;
  bool termsShown_ = false;
  bool touchShown_ = false;
  bool reachedTouchScreen_ = false;
  LobbyStep lobbyStep_ = LobbyStep::Arrive;
  bool mailSeen_ = false;
  bool waitingForBets_ = false;
  bool enteredStadium_ = false;
  bool hurry_ = false;  // betting closes soon: no looks in the paddock

  // The round under way.
  ReadyStep readyStep_ = ReadyStep::Arrive;
  PayoutStep payoutStep_ = PayoutStep::Done;
  int16_t stadiumNo_ = 0;
  int16_t raceRound_ = 0;
  int64_t goldBefore_ = 0;
  int64_t stakes_ = 0;
  int32_t ticketsWanted_ = 0;
  int64_t resultTotal_ = 0;
  int64_t payoutsReceived_ = 0;
  int32_t raceState_ = -1;
  bool resultSeen_ = false;
  int settleFrames_ = 0;
  int64_t roundsPlayed_ = 0;
  bool waitingForServer_ = false;
  bool stampFrames_ = false;
};

}  // namespace gallop_app
