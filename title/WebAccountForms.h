#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyManager;
class ILobbyNetworkManager;
namespace platform::ui {
class InputField;
}

// The web-account login form ("LocalLogin" of bundle "commonui"), on the title and in the lobby. The
// form keeps the typed account name; the password is cleared once it has been handed on.
class LoginController : public platform::Component {
 public:
  // The lobby's managers; the title leaves both unset.
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  void OnLogin();
  void OnCancel();
  void OnRegister();

  platform::Weak<platform::ui::InputField> _idText;
  platform::Weak<platform::ui::InputField> _passwordField;

 private:
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};

// The web-account register form ("LocalRegister" of bundle "commonui").
class RegisterController : public platform::Component {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  void OnRegister();
  void OnCancel();

  platform::Weak<platform::ui::InputField> _idText;
  platform::Weak<platform::ui::InputField> _passwordField;
  platform::Weak<platform::ui::InputField> _confirmField;

 private:
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};
