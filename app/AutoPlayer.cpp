#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include <utility>

#include "core/data/GameDataManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/StadiumSubscriber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "title/TitleManager.h"

namespace gallop_app {

namespace {

constexpr const char* kErrorBox = "Canvas/ErrorBoxRoot/ErrorMsgBox";
constexpr const char* kMessageBox = "Canvas/MessageBoxRoot/MsgBoxOKCancel";
constexpr const char* kStadiums = "Canvas/MainPage/Stadiums/Content";
// How long the player looks at a page before the next step.
constexpr int kLookFrames = 90;

std::string TextOf(platform::Engine& engine, const std::string& path) {
  const platform::GameObject* object = engine.Find(path);
  const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
  return text != nullptr ? text->GetText() : std::string();
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, std::string nickname)
    : engine_(engine), nickname_(std::move(nickname)) {
  hook_ = engine_.AddHook(platform::FramePhase::FrameEnd, [this] { Step(); });
}

AutoPlayer::~AutoPlayer() {
  engine_.RemoveHook(hook_);
}

void AutoPlayer::Step() {
  const platform::Scene* active = engine_.ActiveScene();
  const std::string scene = active != nullptr ? active->Name() : std::string();
  if (scene != lastScene_) {
    lastScene_ = scene;
    if (scene == "Lobby") {
      lobbyStep_ = LobbyStep::Arrive;
      waitingForBets_ = false;
    } else if (scene == "Ready" && lobbyStep_ == LobbyStep::Done) {
      enteredStadium_ = true;
      fmt::print("ready: the paddock scene, {}\n", Balances());
    }
  }
  if (scene == "Title") StepTitle();
  if (scene == "Lobby" && !AnswerBoxes()) StepLobby();

  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (!actions_.empty()) {
    std::function<void()> action = std::move(actions_.front());
    actions_.pop_front();
    action();
  }
}

void AutoPlayer::StepTitle() {
  if (const TitleManager* title = engine_.FindObjectOfType<TitleManager>()) {
    const TitleStateEnum state = title->CurrentState();
    if (state != lastState_) {
      lastState_ = state;
      const auto index = static_cast<std::size_t>(state);
      fmt::print("title: {}\n", index < kTitleStateNames.size() ? kTitleStateNames[index] : "EndTitleState");
      if (state == TitleStateEnum::TouchScreenState) reachedTouchScreen_ = true;
    }
  }
  OnAppear("Canvas/LoginButtons/GuestLogin", loginShown_, [this] { Tap("Canvas/LoginButtons/GuestLogin"); });
  OnAppear("Canvas/Terms/Agree", termsShown_, [this] { Tap("Canvas/Terms/Agree"); });
  OnAppear("Canvas/NickName/Ok", nicknameShown_, [this] {
    Tap("Canvas/NickName/Input");
    Type(nickname_);
    Tap("Canvas/NickName/Ok");
  });
  OnAppear("Canvas/TouchScreen", touchShown_, [this] { Tap("Canvas/TouchScreen"); });
}

bool AutoPlayer::AnswerBoxes() {
  if (!actions_.empty()) return false;
  if (engine_.Find(kErrorBox) != nullptr) {
    fmt::print("lobby: error box \"{}\"\n", TextOf(engine_, std::string(kErrorBox) + "/Panel/Message"));
    Tap(std::string(kErrorBox) + "/Panel/Ok");
    // An entry that failed is tried again.
    if (lobbyStep_ == LobbyStep::Done) lobbyStep_ = LobbyStep::Enter;
    return true;
  }
  if (engine_.Find(kMessageBox) != nullptr) {
    // The only box the lobby opens by itself is the connection-lost one: reconnect.
    fmt::print("lobby: box \"{}\"\n", TextOf(engine_, std::string(kMessageBox) + "/Panel/Message"));
    Tap(std::string(kMessageBox) + "/Panel/Ok");
    return true;
  }
  return false;
}

void AutoPlayer::StepLobby() {
  if (!actions_.empty() || waitFrames_ > 0) return;
  switch (lobbyStep_) {
    case LobbyStep::Arrive:
      if (engine_.Find(kStadiums) == nullptr) return;
      fmt::print("lobby: main page, {}\n", Balances());
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::ShowMail;
      return;
    case LobbyStep::ShowMail:
      Tap("Canvas/Topbar/Tabs/MailTab");
      actions_.emplace_back(
          [] { fmt::print("lobby: mail page, {} mails\n", GameDataManager::Instance()->MailListCount()); });
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::BackToMain;
      return;
    case LobbyStep::BackToMain:
      Tap("Canvas/Topbar/Tabs/LobbyTab");
      Wait(kLookFrames);
      lobbyStep_ = LobbyStep::Enter;
      return;
    case LobbyStep::Enter: {
      // The first stadium whose entry can be entered now, that is one taking bets.
      const platform::GameObject* content = engine_.Find(kStadiums);
      if (content == nullptr) return;
      for (const StadiumSubscriber* entry : content->GetComponentsInChildren<StadiumSubscriber>()) {
        const std::string name = entry->GetGameObject().Name();
        const auto* enter = engine_.Find(std::string(kStadiums) + "/" + name + "/Enter");
        const auto* button = enter != nullptr ? enter->GetComponent<platform::ui::Button>() : nullptr;
        if (button == nullptr || !button->IsInteractable()) continue;
        fmt::print("lobby: {} \"{}\" takes bets ({} left), {}\n", name,
                   TextOf(engine_, std::string(kStadiums) + "/" + name + "/Name"),
                   TextOf(engine_, std::string(kStadiums) + "/" + name + "/Countdown"), Balances());
        Tap(std::string(kStadiums) + "/" + name + "/Enter");
        lobbyStep_ = LobbyStep::Done;
        return;
      }
      if (!waitingForBets_) fmt::print("lobby: no stadium takes bets yet, waiting\n");
      waitingForBets_ = true;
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

void AutoPlayer::OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions) {
  const bool active = engine_.Find(path) != nullptr;
  if (active && !shown) queueActions();
  shown = active;
}

void AutoPlayer::Tap(std::string path) {
  actions_.emplace_back([path = std::move(path)] {
    if (platform::Status tapped = platform::ui::UiInput::Click(path); tapped) {
      fmt::print("player: tap {}\n", path);
    } else {
      fmt::print("player: cannot tap {}: {}\n", path, tapped.Message());
    }
  });
}

void AutoPlayer::Type(std::string text) {
  actions_.emplace_back([text = std::move(text)] {
    if (platform::Status typed = platform::ui::UiInput::Type(text); typed) {
      fmt::print("player: type \"{}\"\n", text);
    } else {
      fmt::print("player: cannot type: {}\n", typed.Message());
    }
  });
}

void AutoPlayer::Wait(int frames) {
  actions_.emplace_back([this, frames] { waitFrames_ = frames; });
}

}  // namespace gallop_app
