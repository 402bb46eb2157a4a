/*
 * Fetches the player's data after sign-in, one request at a time: stadiums, payouts, mails,
 * friends, friend requests. Each OK reply enters the next state, and a failed one offers a retry
 * of that same step, so earlier steps are not repeated. The store is then started, and the title
 * waits for a touch.
 */
#include "online/client/NetworkManager.h"
#include "online/store/Purchaser.h"
#include "title/TitleServerStates.h"

void GameServerStadiumState::Send() {
  // The nickname panel stays up while the name is sent, since a refusal returns to it; this first
  // data request takes it down.
  _titleManagerInterface->SetActiveNickName(false);
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestStadiumStates();
}

void GameServerStadiumState::OnReply(ErrorCode code) {
  if (code != ErrorCode::OK) return FailWithRetry(code, TitleStateEnum::GameServerStadiumState);
  ChangeState(TitleStateEnum::GameServerPayoutState);
}

void GameServerPayoutState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestPayoutList();
}

void GameServerPayoutState::OnReply(ErrorCode code) {
  // The failure path must return, or the change below would restart the machine that FailWithRetry
  // has just stopped behind its box.
  if (code != ErrorCode::OK) return FailWithRetry(code, TitleStateEnum::GameServerPayoutState);
  ChangeState(TitleStateEnum::GameServerMailState);
}

void GameServerMailState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestGetMails();
}

// The friend lists come before the store, so that the lobby's friends page and badge start filled.
void GameServerMailState::OnReply(ErrorCode code) {
  if (code != ErrorCode::OK) return FailWithRetry(code, TitleStateEnum::GameServerMailState);
  ChangeState(TitleStateEnum::GameServerFriendState);
}

void GameServerFriendState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestFriendList();
}

void GameServerFriendState::OnReply(ErrorCode code) {
  if (code != ErrorCode::OK) return FailWithRetry(code, TitleStateEnum::GameServerFriendState);
  ChangeState(TitleStateEnum::GameServerFriendRequestState);
}

void GameServerFriendRequestState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestFriendRequestList();
}

void GameServerFriendRequestState::OnReply(ErrorCode code) {
  if (code != ErrorCode::OK) return FailWithRetry(code, TitleStateEnum::GameServerFriendRequestState);
  ChangeState(TitleStateEnum::PurchaserState);
}

void TouchScreenState::StartState() {
  // The row number has no effect when the line is being hidden.
  _titleManagerInterface->SetMessage(0, false);
  _titleManagerInterface->SetActiveTouchScreen(true);
}

// The store answers later; nothing waits for it.
void PurchaserState::StartState() {
  if (Purchaser* purchaser = Purchaser::Instance()) purchaser->InitializePurchasing();
}

// Leaves at the first check after the state was entered, whatever the store has answered by then.
void PurchaserState::CheckEndState() {
  ChangeState(TitleStateEnum::TouchScreenState);
}
