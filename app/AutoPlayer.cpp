/*
 * Plays the game by itself from a frame-end hook: each frame it looks at the live scene, advances
 * a state machine for that scene and sends taps and typing through UiInput. The step functions
 * mostly queue closures in actions_, and Step() runs at most one of them a frame, once any pause
 * in waitFrames_ has run out. Lobby, paddock and payout steps move their state on as soon as they
 * have queued their work, so they hold off while the queue or a pause is pending. payoutStep_
 * carries a round from the paddock back to the lobby, and Fail() stops everything.
 */
#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "core/data/GameDataManager.h"
#include "core/ui/ErrorBoxController.h"
#include "lobby/LobbyManager.h"
#include "lobby/StadiumSubscriber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "race/RaceManager.h"
#include "ready/ReadyManager.h"
#include "title/TitleManager.h"

namespace gallop_app {

namespace {

constexpr const char* kErrorBox = "Canvas/ErrorBoxRoot/ErrorMsgBox";
constexpr const char* kMessageBox = "Canvas/MessageBoxRoot/MsgBoxOKCancel";
// Sits under a different root from kErrorBox, so AnswerBoxes() looks for both.
constexpr const char* kRaceErrorBox = "Canvas/MessageBoxRoot/ErrorMsgBox";
constexpr const char* kStadiums = "Canvas/MainPage/Stadiums/Content";
constexpr const char* kTitleBox = "Canvas/TitleMessageBox";
// Retries of the title's retry/quit box before the player gives up.
constexpr int kTitleRetries = 3;
// How long the player looks at a page before the next step.
constexpr int kLookFrames = 90;
constexpr const char* kLanguageDropdown = "Canvas/SetupPopup/Panel/Language/Dropdown";

std::string LanguageItem(int index) {
  return fmt::format("Canvas/Dropdown List/Item {}", index);
}

}  // namespace

std::string TextOf(platform::Engine& engine, const std::string& path) {
  const platform::GameObject* object = engine.Find(path);
  const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
  return text != nullptr ? text->GetText() : std::string();
}

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.Name();
  // Walks from the object up to its root and prepends each parent: "Ok" becomes "Panel/Ok", then
  // "Canvas/Panel/Ok".
  for (const platform::Transform* up = object.GetTransform().Parent(); up != nullptr; up = up->Parent())
    path.insert(0, up->GetGameObject().Name() + "/");
  return path;
}

AutoPlayer::AutoPlayer(platform::Engine& engine, std::string nickname)
    : engine_(engine), nickname_(std::move(nickname)) {
  // The hook captures this, so the player must stay at one address and the destructor must remove
  // the hook before the object goes.
  hook_ = engine_.AddHook(platform::FramePhase::FrameEnd, [this] { Step(); });
}

AutoPlayer::~AutoPlayer() {
  engine_.RemoveHook(hook_);
}

void AutoPlayer::Step() {
  if (Failed()) return;
  // Stands for the name when no scene is active. lastScene_ also starts empty, so the first scene
  // change is seen when a named scene becomes active.
  static const std::string kNoScene;
  const platform::Scene* active = engine_.ActiveScene();
  const std::string& scene = active != nullptr ? active->Name() : kNoScene;
  if (scene != lastScene_) {
    // The step state is reset before the new scene's manager is looked up, so its step function
    // starts from the right step in this same frame.
    OnSceneChange(scene);
    FindManager();
  } else if (heldManager_ && !title_ && !lobby_ && !ready_ && !race_) {
    FindManager();  // the scene was made again under the same name
  }
  // Cleared every frame; a step that is still waiting has to set it again each time it looks.
  waitingForServer_ = false;
  if (TitleManager* title = title_.Get()) {
    StepTitle(*title);
  } else if (lobby_) {
    if (!AnswerBoxes("lobby")) StepLobby();
  } else if (ready_) {
    if (!AnswerBoxes("ready")) StepReady();
  } else if (const RaceManager* race = race_.Get()) {
    if (!AnswerBoxes("race")) StepRace(*race);
  }
  // A step above may just have failed, which empties the queue and ends the play here.
  if (Failed()) return;

  // The frame that runs Wait's action sets the count, and the following frames use it up: after
  // Wait(2) two frames pass without an action and the third runs the next one.
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (!actions_.empty()) {
    // The action leaves the queue before it runs, so it is free to change the queue or
    // waitFrames_.
    std::function<void()> action = std::move(actions_.front());
    actions_.pop_front();
    action();
  }
}

void AutoPlayer::OnSceneChange(const std::string& scene) {
  lastScene_ = scene;
  if (scene == "Lobby") {
    // After a round the payouts come first; the mail page is looked at once.
    lobbyStep_ = payoutStep_ != PayoutStep::Done ? LobbyStep::Payouts
                 : mailSeen_                     ? LobbyStep::Enter
                                                 : LobbyStep::Arrive;
    waitingForBets_ = false;
    if (lobbyStep_ == LobbyStep::Payouts) Say(fmt::format("lobby: back from the race, {}", Balances()));
  } else if (scene == "Ready" && lobbyStep_ == LobbyStep::Done) {
    // lobbyStep_ is Done once an Enter button has been queued for a tap, so a paddock reached any
    // other way is not counted as an entry.
    enteredStadium_ = true;
    readyStep_ = ReadyStep::Arrive;
    // The opening balance of the round, taken before the betting page is opened; StepPayouts()
    // checks the final gold against it.
    goldBefore_ = Gold();
    Say(fmt::format("ready: the paddock scene, {}", Balances()));
  } else if (scene == "Race") {
    // Below every real state, so that state 0 is reported as a change too.
    raceState_ = -1;
    resultSeen_ = false;
    Say("race: the race scene");
  }
}

// Looks in a fixed order and stops at the first manager found, leaving the other handles empty.
// heldManager_ remembers that there was one: Step() searches again when a held manager has gone,
// but does not search every frame in a scene that has none.
void AutoPlayer::FindManager() {
  title_ = engine_.FindObjectOfType<TitleManager>();
  lobby_ = title_ ? nullptr : engine_.FindObjectOfType<LobbyManager>();
  ready_ = title_ || lobby_ ? nullptr : engine_.FindObjectOfType<ReadyManager>();
  race_ = title_ || lobby_ || ready_ ? nullptr : engine_.FindObjectOfType<RaceManager>();
  heldManager_ = title_ || lobby_ || ready_ || race_;
}

void AutoPlayer::StepTitle(TitleManager& title) {
  const TitleStateEnum state = title.CurrentState();
  // The block below acts on entering a state, not while it lasts, so a nickname is queued once per
  // visit to NickNameState.
  if (state != lastState_) {
    lastState_ = state;
    const auto index = static_cast<std::size_t>(state);
    Say(fmt::format("title: {}",
                    index < kTitleStateNames.size() ? kTitleStateNames[index] : "EndTitleState"));
    if (state == TitleStateEnum::TouchScreenState) {
      reachedTouchScreen_ = true;
      // The retry limit applies to one stretch of trouble; getting this far earns a full set
      // again.
      titleRetries_ = 0;
    }
    if (state == TitleStateEnum::NickNameState) {
      // Back here after a try: the name was refused (taken, most likely). The error box is answered
      // and the typed name replaced by another one.
      if (nicknameTries_ > 0) {
        Say(fmt::format("title: the nickname \"{}\" was refused", typedNickname_));
        // The box is looked up when the action runs, not when it is queued, and is left alone if
        // it is missing or inactive by then.
        actions_.emplace_back([this] {
          ErrorBoxController* box = engine_.FindObjectOfType<ErrorBoxController>();
          if (box != nullptr && box->GetGameObject().ActiveInHierarchy()) {
            Say(fmt::format("title: error box \"{}\"",
                            TextOf(engine_, PathOf(box->GetGameObject()) + "/Panel/Message")));
            TapNow(PathOf(box->GetGameObject()) + "/Panel/Ok");
          }
        });
        Wait(2);
      }
      // The first try uses the nickname as given. Later ones keep its first nine characters and
      // add the try's number: "Gallopers123" is followed by "Gallopers2", then "Gallopers3".
      const std::string name =
          nicknameTries_ == 0 ? nickname_ : fmt::format("{}{}", nickname_.substr(0, 9), nicknameTries_ + 1);
      ++nicknameTries_;
      Tap("Canvas/NickName/Input");
      // Removes the name typed on the previous try. On the first try typedNickname_ is still empty
      // and no key is queued.
      Backspace(static_cast<int>(typedNickname_.size()));
      typedNickname_ = name;
      Type(name);
      Tap("Canvas/NickName/Ok");
    }
  }
  // When a box was answered, the shown flags below keep their values, so a button that appeared
  // meanwhile is still noticed on a later frame.
  if (AnswerTitleBoxes()) return;
  OnAppear("Canvas/LoginButtons/GuestLogin", loginShown_, [this] { Tap("Canvas/LoginButtons/GuestLogin"); });
  OnAppear("Canvas/Terms/Agree", termsShown_, [this] { Tap("Canvas/Terms/Agree"); });
  OnAppear("Canvas/TouchScreen", touchShown_, [this] { Tap("Canvas/TouchScreen"); });
}

bool AutoPlayer::AnswerTitleBoxes() {
  // A refused nickname queues its own answer to the error box.
  if (!actions_.empty() || waitFrames_ > 0) return false;
  if (engine_.Find(kErrorBox) != nullptr) {
    Say(fmt::format("title: error box \"{}\"", TextOf(engine_, std::string(kErrorBox) + "/Panel/Message")));
    Tap(std::string(kErrorBox) + "/Panel/Ok");
    return true;
  }
  if (engine_.Find(kTitleBox) == nullptr) return false;
  const std::string message = TextOf(engine_, std::string(kTitleBox) + "/Panel/Message");
  Say(fmt::format("title: retry/quit box \"{}\"", message));
  // Boxes one to three are each answered with a retry; a fourth before the touch screen is reached
  // ends the play.
  if (titleRetries_ >= kTitleRetries) {
    Fail(fmt::format("the title cannot go on: \"{}\" after {} retries", message, kTitleRetries));
    return true;
  }
  ++titleRetries_;
  Say(fmt::format("title: retry {} of {}", titleRetries_, kTitleRetries));
  // A pause before the tap. The pending queue and pause also keep this box from being counted
  // again meanwhile.
  Wait(kLookFrames / 3);
  Tap(std::string(kTitleBox) + "/Panel/Retry");
  return true;
}

bool AutoPlayer::AnswerBoxes(const char* scene) {
  // Checks the queue but not the pause: a box that opens during a look is reported at once, and
  // its tap waits until the look is over.
  if (!actions_.empty()) return false;
  for (const char* box : {kErrorBox, kRaceErrorBox}) {
    if (engine_.Find(box) == nullptr) continue;
    Say(fmt::format("{}: error box \"{}\"", scene, TextOf(engine_, std::string(box) + "/Panel/Message")));
    Tap(std::string(box) + "/Panel/Ok");
    // An entry that failed is tried again.
    if (lobbyStep_ == LobbyStep::Done && std::string_view(scene) == "lobby") lobbyStep_ = LobbyStep::Enter;
    return true;
  }
  // The race's own OK/Cancel box is its quit question, opened only by the back key: left alone.
  if (std::string_view(scene) != "race" && engine_.Find(kMessageBox) != nullptr) {
    // The only box the lobby and the paddock open by themselves is the connection-lost one: reconnect.
    Say(fmt::format("{}: box \"{}\"", scene, TextOf(engine_, std::string(kMessageBox) + "/Panel/Message")));
    Tap(std::string(kMessageBox) + "/Panel/Ok");
    return true;
  }
  return false;
}

void AutoPlayer::StepLobby() {
  // lobbyStep_ already names the next step while the taps of the last one are still pending, so
  // both checks are needed to keep the steps in order.
  if (!actions_.empty() || waitFrames_ > 0) return;
  switch (lobbyStep_) {
    case LobbyStep::Arrive:
      if (engine_.Find(kStadiums) == nullptr) return;
      Say(fmt::format("lobby: main page, {}", Balances()));
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::ShowMail;
      return;
    case LobbyStep::ShowMail:
      Tap("Canvas/Topbar/Tabs/MailTab");
      // Runs a frame after the tab was tapped, so the mails are counted with the tap already made.
      actions_.emplace_back([this] {
        Say(fmt::format("lobby: mail page, {} mails", GameDataManager::Instance()->MailListCount()));
      });
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::BackToMain;
      return;
    case LobbyStep::BackToMain:
      Tap("Canvas/Topbar/Tabs/LobbyTab");
      Wait(kLookFrames);
      // Later visits to the lobby skip the mail and language tour and go straight to Enter.
      mailSeen_ = true;
      lobbyStep_ = LobbyStep::ShowLanguages;
      return;
    case LobbyStep::ShowLanguages:
      Tap("Canvas/Topbar/Settings");
      Wait(kLookFrames / 3);
      Tap(kLanguageDropdown);
      actions_.emplace_back([this] {
        std::string names;
        // Items are numbered from 0 without gaps, so the first missing one ends the list.
        for (int i = 0; engine_.Find(LanguageItem(i)) != nullptr; ++i)
          names += (i > 0 ? ", " : "") + TextOf(engine_, LanguageItem(i) + "/Label");
        Say("lobby: language list, " + names);
      });
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::CloseSetup;
      return;
    case LobbyStep::CloseSetup:
      // The language in use is chosen again, which closes the list and changes nothing.
      actions_.emplace_back([this] {
        const platform::GameObject* dropdown = engine_.Find(kLanguageDropdown);
        const auto* list = dropdown != nullptr ? dropdown->GetComponent<platform::ui::Dropdown>() : nullptr;
        // The dropdown's value is read when the action runs; without a dropdown the first item is
        // tapped.
        TapNow(LanguageItem(list != nullptr ? list->Value() : 0));
      });
      Tap("Canvas/SetupPopup/Panel/Close");
      Wait(kLookFrames / 3);
      lobbyStep_ = LobbyStep::Enter;
      return;
    case LobbyStep::Payouts:
      StepPayouts();
      // The last payout step has just queued the tap back to the main page; Enter runs after that
      // tap and its pause.
      if (payoutStep_ == PayoutStep::Done) lobbyStep_ = LobbyStep::Enter;
      return;
    case LobbyStep::Enter: {
      // The first stadium whose entry can be entered now, that is one taking bets.
      const platform::GameObject* content = engine_.Find(kStadiums);
      if (content == nullptr) return;
      for (const StadiumSubscriber* entry : content->GetComponentsInChildren<StadiumSubscriber>()) {
        const std::string name = entry->GetGameObject().Name();
        const auto* enter = engine_.Find(std::string(kStadiums) + "/" + name + "/Enter");
        const auto* button = enter != nullptr ? enter->GetComponent<platform::ui::Button>() : nullptr;
        // An Enter button that is missing or disabled marks a stadium to pass over.
        if (button == nullptr || !button->IsInteractable()) continue;
        Say(fmt::format("lobby: {} \"{}\" takes bets ({} left), {}", name,
                        TextOf(engine_, std::string(kStadiums) + "/" + name + "/Name"),
                        TextOf(engine_, std::string(kStadiums) + "/" + name + "/Countdown"), Balances()));
        Tap(std::string(kStadiums) + "/" + name + "/Enter");
        // Nothing more happens here until the paddock scene loads, or an error box sends the step
        // back to Enter.
        lobbyStep_ = LobbyStep::Done;
        return;
      }
      if (!waitingForBets_) Say("lobby: no stadium takes bets yet, waiting");
      // Keeps the waiting line to one per visit, while the search itself is repeated every frame.
      waitingForBets_ = true;
      waitingForServer_ = true;
      return;  // look again next frame
    }
    case LobbyStep::Done:
      return;
  }
}

std::string AutoPlayer::Balances() const {
  const IUserData& user = GameDataManager::Instance()->IUserData_();
  return fmt::format("gold {}, dia {}", platform::FormatN0(user.Gold()), platform::FormatN0(user.Dia()));
}

int64_t AutoPlayer::Gold() const {
  return GameDataManager::Instance()->IUserData_().Gold();
}

// Reacts to the change from absent to present, so a button that stays on screen is tapped once,
// and one that goes away and comes back is tapped again.
void AutoPlayer::OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions) {
  const bool active = engine_.Find(path) != nullptr;
  if (active && !shown) queueActions();
  shown = active;
}

void AutoPlayer::Tap(std::string path) {
  // The path is stored in the closure and resolved when the action runs, so the target may appear
  // after the tap was queued.
  actions_.emplace_back([this, path = std::move(path)] { TapNow(path); });
}

void AutoPlayer::TapNow(const std::string& path) const {
  if (platform::Status tapped = platform::ui::UiInput::Click(path); tapped) {
    Say("player: tap " + path);
  } else {
    // A tap that misses is written to the transcript but does not fail the play.
    Say(fmt::format("player: cannot tap {}: {}", path, tapped.Error()));
  }
}

void AutoPlayer::Backspace(int count) {
  // One action per key press: a name of five characters takes five frames to clear, and then a
  // short pause follows.
  for (int i = 0; i < count; ++i)
    actions_.emplace_back(
        [] { static_cast<void>(platform::ui::UiInput::PressKey(platform::ui::KeyCode::Backspace)); });
  if (count > 0) Wait(2);
}

void AutoPlayer::Fail(std::string why) {
  // The first reason is kept. It must not be empty, because Failed() tests the text itself.
  if (Failed()) return;
  failure_ = std::move(why);
  actions_.clear();
  waitFrames_ = 0;
  waitingForServer_ = false;
  Say("player: failed: " + failure_);
}

void AutoPlayer::Say(const std::string& line) const {
  if (stampFrames_) fmt::print("@{} ", engine_.Clock().FrameCount());
  fmt::print("{}\n", line);
  // Flushed after each line, so the transcript is up to date even when it goes to a file or a
  // pipe.
  std::fflush(stdout);
}

void AutoPlayer::Type(std::string text) {
  actions_.emplace_back([this, text = std::move(text)] {
    if (platform::Status typed = platform::ui::UiInput::Type(text); typed) {
      Say(fmt::format("player: type \"{}\"", text));
      std::fflush(stdout);
    } else {
      Say("player: cannot type: " + typed.Error());
    }
  });
}

void AutoPlayer::Wait(int frames) {
  // Queued like a tap, so the pause begins after the actions queued before it, not at the call.
  actions_.emplace_back([this, frames] { waitFrames_ = frames; });
}

}  // namespace gallop_app
