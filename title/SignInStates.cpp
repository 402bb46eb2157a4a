/*
 * Takes the player from the choice of a sign-in button to a platform account. ChooseLoginState
 * waits for a choice and enters the matching state; a platform state starts its login, then asks
 * PlatformManager every frame until there is an outcome. Success leads to the game-server logon,
 * failure or cancel back to the buttons.
 */
#include "title/SignInStates.h"

#include "core/data/GameDataManager.h"
#include "online/signin/PlatformManager.h"

void ChooseLoginState::StartState() {
  // Showing the buttons also resets the choice to None; otherwise the choice of a failed attempt
  // would start the same login again at once.
  _titleManagerInterface->SetActiveLoginButtons(true);
  PlatformManager::Initialize();
}

void ChooseLoginState::CheckEndState() {
  TitleStateEnum next = TitleStateEnum::EndTitleState;
  switch (_titleInfoInterface->LoginPlatform()) {
    case eLoginPlatform::None:
      return;
    case eLoginPlatform::Google:
      next = TitleStateEnum::GoogleLoginState;
      break;
    case eLoginPlatform::Facebook:
      next = TitleStateEnum::FacebookLoginState;
      break;
    case eLoginPlatform::Guest:
      next = TitleStateEnum::GuestLoginState;
      break;
    case eLoginPlatform::Velko:
      next = TitleStateEnum::LoginPopupState;
      break;
  }
  _titleManagerInterface->SetActiveLoginButtons(false);
  ChangeState(next);
}

void APlatformLoginState::StartState() {
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, true);
  Login();
}

void APlatformLoginState::CheckEndState() {
  const PlatformLoginType state = PlatformManager::LoginState();
  if (state == PlatformLoginType::None) return;
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, false);
  switch (state) {
    case PlatformLoginType::OK: {
      const PlatformInfomation& info = PlatformManager::PlatformInfo();
      // The account is stored before the state changes, because GameServerLoginState sends its
      // logon from GameDataManager as soon as it starts.
      if (GameDataManager* data = GameDataManager::Instance()) data->SetUserID(info.ID(), info.Platform());
      ChangeState(TitleStateEnum::GameServerLoginState);
      return;
    }
    case PlatformLoginType::Failed:
      // With an empty action, retry only closes the box; the buttons are shown again below.
      _titleManagerInterface->SetMessageBox(TitleRow::kSignInFailed, {});
      ChangeState(TitleStateEnum::ChooseLoginState);
      return;
    case PlatformLoginType::Cancel:
    case PlatformLoginType::None:
      ChangeState(TitleStateEnum::ChooseLoginState);
      return;
  }
}

void GoogleLoginState::Login() {
  PlatformManager::LoginGoogle();
}
void FacebookLoginState::Login() {
  PlatformManager::LoginFacebook();
}
void GuestLoginState::Login() {
  PlatformManager::LoginGuest();
}
