/*
 * Plays the title from a frame-end hook. Each step prints the title state if it changed, checks
 * four UI paths for having just appeared and queues closures for those that did, then runs the
 * closure at the front of the queue. Tapping and typing only queue work, so the nickname page's
 * three actions spread over three frames.
 */
#include "app/TitleAutoPlayer.h"

#include <fmt/format.h>

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiInput.h"
#include "title/TitleManager.h"

namespace gallop_app {

TitleAutoPlayer::TitleAutoPlayer(platform::Engine& engine, std::string nickname)
    : engine_(engine), nickname_(std::move(nickname)) {
  // The callback holds this, so the hook must be removed before the object goes away; the
  // destructor does that, and copying is deleted.
  hook_ = engine_.AddHook(platform::FramePhase::FrameEnd, [this] { Step(); });
}

TitleAutoPlayer::~TitleAutoPlayer() {
  engine_.RemoveHook(hook_);
}

void TitleAutoPlayer::Step() {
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

  if (!actions_.empty()) {
    // Moved out and popped before it runs, so the queue is already consistent if the action itself
    // changes it.
    std::function<void()> action = std::move(actions_.front());
    actions_.pop_front();
    action();
  }
}

// The flag carries the previous frame's answer. Absent, present, present, absent, present queues
// twice: only a change from absent to present counts.
void TitleAutoPlayer::OnAppear(const char* path, bool& shown, const std::function<void()>& queueActions) {
  const bool active = engine_.Find(path) != nullptr;
  if (active && !shown) queueActions();
  shown = active;
}

void TitleAutoPlayer::Tap(std::string path) {
  actions_.emplace_back([path = std::move(path)] {
    if (platform::Status tapped = platform::ui::UiInput::Click(path); tapped) {
      fmt::print("player: tap {}\n", path);
    } else {
      fmt::print("player: cannot tap {}: {}\n", path, tapped.Message());
    }
  });
}

void TitleAutoPlayer::Type(std::string text) {
  actions_.emplace_back([text = std::move(text)] {
    if (platform::Status typed = platform::ui::UiInput::Type(text); typed) {
      fmt::print("player: type \"{}\"\n", text);
    } else {
      fmt::print("player: cannot type: {}\n", typed.Message());
    }
  });
}

}  // namespace gallop_app
