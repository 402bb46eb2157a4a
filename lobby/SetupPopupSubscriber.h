#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/LobbySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyManager;
class ILobbyNetworkManager;
class ISigninData;
class IUserData;
namespace platform {
class GameObject;
namespace ui {
class Dropdown;
class Text;
class Toggle;
}  // namespace ui
}  // namespace platform

// The set-up pop-up: account ID and linked platform, effect and music switches, the language (a change
// restarts at the title), linking a guest account to Google or Facebook, and the help-desk, privacy and
// terms pages.
class SetupPopupSubscriber : public platform::Component, public ISetupPopupSubscriber {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  void RefreshAbandonable() override;

  void OnEffectSound(bool enable);
  void OnBGM(bool enable);
  void OnClose();
  void OnHelpDesk();
  void OnPrivacyPolicy();
  void OnTermsOfUse();
  void OnLoginGoogle();
  void OnLoginFacebook();
  void OnLoginVelko();
  void OnLanguageDropDown(int32_t value);
  void SigninGoogle();
  void SigninFacebook();
  void SigninVelko();

  platform::Weak<platform::ui::Text> _userIDText;
  std::vector<platform::Weak<platform::ui::Toggle>> _effectSoundToggles;  // [0] on, [1] off
  std::vector<platform::Weak<platform::ui::Toggle>> _bgmToggles;          // [0] on, [1] off
  std::vector<platform::Weak<platform::GameObject>> _platformObjects;     // by PlatformType value
  platform::Weak<platform::ui::Dropdown> _languageDropdown;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AskBeforeLinking(void (SetupPopupSubscriber::*signin)());

  IUserData* _userData = nullptr;
  ISigninData* _signinData = nullptr;
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  std::string _helpDeskURL;
  std::string _privacyPolicyURL;
  std::string _termsOfUseURL;
};

// The guest panel of the set-up pop-up: the web-account link is not offered in the lobby.
class SetupGuestController : public platform::Component {
 public:
  platform::Weak<platform::GameObject> _velkoLogin;

 protected:
  void Awake() override;
};
