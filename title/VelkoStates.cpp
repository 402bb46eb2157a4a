/*
 * Steers the web-account sign-in by reading the LoginState of VelkoNetworkManager and turning it
 * into the next title state. The popup states show a form and wait for the player's choice; once a
 * form has sent its request, AVelkoReplyState waits for the answer. AVelkoDirectState covers the
 * flows without a form, whose request is sent by Begin. Success saves the account and goes on to
 * GameServerLoginState, while a failure leads back to a form or to the sign-in buttons.
 */
#include "title/VelkoStates.h"

#include "core/data/GameDataManager.h"
#include "online/signin/PlatformManager.h"
#include "online/signin/VelkoNetworkManager.h"

namespace {

VelkoNetworkManager* Velko() {
  return VelkoNetworkManager::Instance();
}

// Copies the id and platform of the finished sign-in to GameDataManager. Callers run it before
// they enter GameServerLoginState, just as StartTitleState sets a stored id first.
void SaveSignIn() {
  const PlatformInfomation& info = PlatformManager::PlatformInfo();
  if (GameDataManager* data = GameDataManager::Instance()) data->SetUserID(info.ID(), info.Platform());
}

}  // namespace

void LoginPopupState::StartState() {
  // Initialize comes before the form is shown, so it cannot run over a choice made in the form.
  if (VelkoNetworkManager* velko = Velko()) velko->Initialize();
  _titleManagerInterface->SetLoginPopup();
}

void LoginPopupState::CheckEndState() {
  VelkoNetworkManager* velko = Velko();
  if (velko == nullptr) return;
  switch (velko->LoginState()) {
    // Login means that a request is under way, not that it succeeded; VelkoLoginState waits for
    // its outcome.
    case VelkoLoginEnum::Login:
      ChangeState(TitleStateEnum::VelkoLoginState);
      return;
    case VelkoLoginEnum::Register:
      ChangeState(TitleStateEnum::RegisterPopupState);
      return;
    case VelkoLoginEnum::Cancel:
      ChangeState(TitleStateEnum::ChooseLoginState);
      return;
    default:
      return;
  }
}

void RegisterPopupState::StartState() {
  if (VelkoNetworkManager* velko = Velko()) velko->Initialize();
  _titleManagerInterface->SetRegisterPopup();
}

void RegisterPopupState::CheckEndState() {
  VelkoNetworkManager* velko = Velko();
  if (velko == nullptr) return;
  switch (velko->LoginState()) {
    case VelkoLoginEnum::OK:  // the form's own check failed; nothing was sent
      _titleManagerInterface->SetVelkoErrorMessage(velko->ErrorCode());
      // The form hid itself when its button was pressed, so the state is entered again to bring it
      // back.
      ChangeState(TitleStateEnum::RegisterPopupState);
      return;
    case VelkoLoginEnum::Login:
      ChangeState(TitleStateEnum::VelkoRegisterState);
      return;
    case VelkoLoginEnum::Cancel:
      ChangeState(TitleStateEnum::LoginPopupState);
      return;
    default:
      return;
  }
}

void AVelkoReplyState::StartState() {
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, true);
}

void AVelkoReplyState::CheckEndState() {
  VelkoNetworkManager* velko = Velko();
  // Login is the waiting value here; any other value ends the wait.
  if (velko == nullptr || velko->LoginState() == VelkoLoginEnum::Login) return;
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, false);
  // OK says that an answer came, and the error code says which: 0 or less is success, while 5
  // would show its message and return to _back.
  if (velko->LoginState() == VelkoLoginEnum::OK && velko->ErrorCode() <= 0) {
    SaveSignIn();
    ChangeState(TitleStateEnum::GameServerLoginState);
  } else if (velko->LoginState() == VelkoLoginEnum::OK) {
    _titleManagerInterface->SetVelkoErrorMessage(velko->ErrorCode());
    ChangeState(_back);
  } else {
    // The box gets an empty action because the next line already chooses the way back.
    _titleManagerInterface->SetMessageBox(TitleRow::kDownloadFailed, {});
    ChangeState(_back);
  }
}

void AVelkoDirectState::StartState() {
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, true);
  Begin();
}

void AVelkoDirectState::CheckEndState() {
  VelkoNetworkManager* velko = Velko();
  if (velko == nullptr) return;
  const VelkoLoginEnum state = velko->LoginState();
  // None also counts as waiting here, whereas AVelkoReplyState treats it as a failure.
  if (state == VelkoLoginEnum::None || state == VelkoLoginEnum::Login) return;
  _titleManagerInterface->SetMessage(TitleRow::kSigningIn, false);
  if (state == VelkoLoginEnum::OK && velko->ErrorCode() <= 0) {
    SaveSignIn();
    ChangeState(TitleStateEnum::GameServerLoginState);
    return;
  }
  if (state == VelkoLoginEnum::OK) {
    _titleManagerInterface->SetVelkoErrorMessage(velko->ErrorCode());
  } else if (state != VelkoLoginEnum::Cancel || CancelShowsBox()) {
    _titleManagerInterface->SetMessageBox(TitleRow::kDownloadFailed, {});
  }
  ChangeState(TitleStateEnum::ChooseLoginState);
}

void VelkoGuestLoginState::Begin() {
  if (VelkoNetworkManager* velko = Velko()) velko->GetPlayNow();
}

void VelkoFacebookLoginState::Begin() {
  if (VelkoNetworkManager* velko = Velko()) velko->GetFacebookLogin();
}
