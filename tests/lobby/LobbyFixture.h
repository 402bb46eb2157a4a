#pragma once

#include <string>

#include "core/data/GameDataManager.h"
#include "lobby/LobbyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "tests/support/SceneFixture.h"

namespace lobby_test {

inline const std::string kTopbar = "Canvas/Topbar";
inline const std::string kTabs = "Canvas/Topbar/Tabs/";
inline const std::string kMain = "Canvas/MainPage";
inline const std::string kStadiums = "Canvas/MainPage/Stadiums/Content/";
inline const std::string kMail = "Canvas/MailPage";
inline const std::string kPayout = "Canvas/PayoutPage";
inline const std::string kMessageBox = "Canvas/MessageBoxRoot/MsgBoxOKCancel";
inline const std::string kErrorBox = "Canvas/ErrorBoxRoot/ErrorMsgBox";

// The Lobby scene entered the way the game does, with the client's and the devserver's clock stopped
// so that countdowns and expiry move only when a test moves them.
class LobbyTest : public SceneFixture {
 protected:
  void Open() {
    FreezeClock();
    ASSERT_NO_FATAL_FAILURE(StartIn("Lobby"));
    ASSERT_NE(Manager(), nullptr);
  }

  LobbyManager* Manager() const { return FindComponent<LobbyManager>(); }
  GameDataManager& Data() const { return *GameDataManager::Instance(); }
  int64_t Gold() const { return Data().IUserData_().Gold(); }

  template <typename T>
  T* At(const std::string& path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  bool Usable(const std::string& path) const {
    const auto* button = At<platform::ui::Button>(path);
    return button != nullptr && button->IsInteractable();
  }
  bool ToggleOn(const std::string& path) const {
    const auto* toggle = At<platform::ui::Toggle>(path);
    return toggle != nullptr && toggle->IsOn();
  }
  // A picture or text that is drawn: on an active object and enabled.
  bool Drawn(const std::string& path) const {
    const auto* graphic = At<platform::ui::Graphic>(path);
    return graphic != nullptr && IsActive(path) && graphic->Enabled();
  }
  // One client frame, the devserver left alone (its clock may have moved on).
  void ClientFrame() { Engine().Step(1.0 / 60.0); }
  std::string CurrentPageName() const {
    const platform::GameObject* page = Manager()->CurrentPage();
    return page != nullptr ? page->Name() : std::string();
  }
  // Runs until no request is awaited (the wrapper's indicator is down).
  bool Settle() {
    return RunUntil([this] { return !IsActive("Canvas/IndicatorRoot/Indicator"); });
  }
};

}  // namespace lobby_test
