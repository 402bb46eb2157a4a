/*
 * Handles the buttons of the web-account login and register forms. A handler takes what was typed,
 * passes it to VelkoNetworkManager and hides the form; the outcome is not seen here but read from
 * that manager by the title states. Every button empties the password fields, and the local copies
 * are wiped after use. When Initialize has supplied the lobby's managers, the handlers inform the
 * lobby as well.
 */
#include "title/WebAccountForms.h"

#include <string>

#include "core/data/ILobbyManager.h"
#include "core/ui/UiEffectSound.h"
#include "online/client/ILobbyNetworkManager.h"
#include "online/signin/SecretText.h"
#include "online/signin/VelkoNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

namespace {

// A field that is unset or gone reads as empty text, so callers need no check.
std::string TextOf(const platform::Weak<platform::ui::InputField>& field) {
  const platform::ui::InputField* input = field.Get();
  return input != nullptr ? input->GetText() : std::string();
}

// Takes the typed password out of the field; the caller wipes its copy once it is handed on.
std::string TakePassword(const platform::Weak<platform::ui::InputField>& field) {
  platform::ui::InputField* input = field.Get();
  if (input == nullptr) return {};
  std::string password = input->GetText();
  // Empties the field without raising its change event, so listeners do not take this for typing.
  input->SetTextWithoutNotify("");
  return password;
}

void ForgetPassword(const platform::Weak<platform::ui::InputField>& field) {
  // Emptying the field yields a copy of the password, which has to be wiped too.
  std::string password = TakePassword(field);
  WipeText(password);
}

}  // namespace

void LoginController::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void LoginController::OnLogin() {
  UiEffectSound::Play(UiEffect::Click);
  // The lobby learns the platform before the request is sent, so it knows it by the time an answer
  // can come.
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbySignin(PlatformType::Velko);
  std::string password = TakePassword(_passwordField);
  if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance())
    velko->GetLogin(TextOf(_idText), password);
  // Wiped after the call, which still needs the text, and also when there is no manager to call.
  WipeText(password);
  GetGameObject().SetActive(false);
}

void LoginController::OnCancel() {
  UiEffectSound::Play(UiEffect::Click);
  ForgetPassword(_passwordField);
  if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance()) velko->CancelLogin();
  GetGameObject().SetActive(false);
}

void LoginController::OnRegister() {
  UiEffectSound::Play(UiEffect::Click);
  ForgetPassword(_passwordField);
  GetGameObject().SetActive(false);
  // In the lobby its manager opens the register form; on the title, where no manager is set,
  // RegisterID passes the wish on through VelkoNetworkManager.
  if (_lobbyManager != nullptr) {
    _lobbyManager->OnRegisterPopup();
  } else if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance()) {
    velko->RegisterID();
  }
}

void RegisterController::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void RegisterController::OnRegister() {
  UiEffectSound::Play(UiEffect::Click);
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbySignin(PlatformType::Velko);
  std::string password = TakePassword(_passwordField);
  // The two entries are not compared here but both handed to GetRegister. Both fields are emptied
  // in any case, so a second try means typing both again.
  std::string confirm = TakePassword(_confirmField);
  if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance())
    velko->GetRegister(TextOf(_idText), password, confirm);
  WipeText(password);
  WipeText(confirm);
  GetGameObject().SetActive(false);
}

void RegisterController::OnCancel() {
  UiEffectSound::Play(UiEffect::Click);
  ForgetPassword(_passwordField);
  ForgetPassword(_confirmField);
  if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance()) velko->CancelLogin();
  GetGameObject().SetActive(false);
}
