#include "title/RequestState.h"

#include "online/client/NetworkManager.h"

void ARequestState::StartState() {
  Send();
}

void ARequestState::CheckEndState() {
  NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr) return;
  const ErrorCode code = network->NetworkErrorCode();
  if (code == ErrorCode::None) return;  // the reply has not come yet
  if (network->HasLeftServer()) {
    // The session is gone: whatever the request was, its retry has to connect again first.
    ITitleManager* manager = _titleManagerInterface;
    manager->SetMessage(0, false);
    manager->SetErrorMessage(code);
    manager->SetMessageBox(TitleRow::kConnectFailed,
                           [manager] { manager->ChangeState(TitleStateEnum::GameServerConnectState); });
    ChangeState(TitleStateEnum::EndTitleState);
    return;
  }
  OnReply(code);
}

void ARequestState::FailWithRetry(ErrorCode code, TitleStateEnum retry) {
  ITitleManager* manager = _titleManagerInterface;
  manager->SetErrorMessage(code);
  manager->SetMessageBox(TitleRow::kRequestFailed, [manager, retry] { manager->ChangeState(retry); });
  ChangeState(TitleStateEnum::EndTitleState);
}
