/*
 * Logs the player on to the game server and collects what the account still lacks: agreement to
 * the terms, then a nickname. Panel states wait for a flag in the title info, and request states
 * send the answer and act on the reply. A refused answer leads back to its panel, while a failed
 * logon offers a retry.
 */
#include "core/data/GameDataManager.h"
#include "online/client/NetworkManager.h"
#include "title/TitleServerStates.h"

void GameServerLoginState::Send() {
  NetworkManager* network = NetworkManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  if (network == nullptr || data == nullptr) return;
  const IUserData& user = data->IUserData_();
  network->OnRequestLogon(user.ID(), user.Platform());
}

void GameServerLoginState::OnReply(ErrorCode code) {
  if (code != ErrorCode::OK) {
    FailWithRetry(code, TitleStateEnum::GameServerLoginState);
    return;
  }
  const IUserData& user = GameDataManager::Instance()->IUserData_();
  // Terms are checked before the nickname: an account without either goes to the terms first, and
  // one that lacks only a name goes straight to NickNameState.
  if (!user.TermsAgreement()) {
    ChangeState(TitleStateEnum::TermsAgreeState);
  } else if (user.NickName().empty()) {
    ChangeState(TitleStateEnum::NickNameState);
  } else {
    ChangeState(TitleStateEnum::GameServerTimeState);
  }
}

void TermsAgreeState::StartState() {
  _titleManagerInterface->SetActiveTerms(true);
}

void TermsAgreeState::CheckEndState() {
  if (_titleInfoInterface->IsAgreeTerms()) ChangeState(TitleStateEnum::GameServerTermsAgreeState);
}

void GameServerTermsAgreeState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestAgreeTerms();
}

void GameServerTermsAgreeState::OnReply(ErrorCode code) {
  if (code == ErrorCode::OK) {
    ChangeState(TitleStateEnum::NickNameState);
    return;
  }
  _titleManagerInterface->SetErrorMessage(code);
  // Entering TermsAgreeState again clears the agreement, so the request is repeated only after the
  // player agrees once more.
  ChangeState(TitleStateEnum::TermsAgreeState);
}

void NickNameState::StartState() {
  // The terms panel stays up during its request and is closed only here.
  _titleManagerInterface->SetActiveTerms(false);
  _titleManagerInterface->SetActiveNickName(true);
}

void NickNameState::CheckEndState() {
  if (_titleInfoInterface->IsNickName()) ChangeState(TitleStateEnum::GameServerNickNameState);
}

void GameServerNickNameState::Send() {
  if (NetworkManager* network = NetworkManager::Instance())
    network->OnRequestNickName(_titleInfoInterface->NickName());
}

void GameServerNickNameState::OnReply(ErrorCode code) {
  if (code == ErrorCode::OK) {
    ChangeState(TitleStateEnum::GameServerTimeState);
    return;
  }
  _titleManagerInterface->SetErrorMessage(code);
  // Entering NickNameState again clears the entered flag; without that the refused name would be
  // sent again at once.
  ChangeState(TitleStateEnum::NickNameState);
}
