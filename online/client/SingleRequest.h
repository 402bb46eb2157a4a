#pragma once

#include "core/data/GameEnums.h"
#include "online/client/NetworkManager.h"
#include "online/client/RequestIndicator.h"
#include "platform/engine/Routine.h"

// Whether a request's failure gets the scene's error box: not when the session has ended, since the
// scene's connection-lost box stands for it (and one box over another would take its taps).
inline bool ShowsRequestError(ErrorCode code) {
  if (code == ErrorCode::OK || code == ErrorCode::None) return false;
  const NetworkManager* network = NetworkManager::Existing();
  return network == nullptr || !network->HasLeftServer();
}

// The per-frame step of a scene wrapper's single request: once the shared result code leaves -1, a
// failure goes to `report`, the request ends and the indicator hides.
template <typename Report>
void PollSingleRequest(bool& isRequest, RequestIndicator& indicator, Report&& report) {
  if (!isRequest) return;
  NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr) return;
  const ErrorCode code = network->NetworkErrorCode();
  if (code == ErrorCode::None) return;
  if (ShowsRequestError(code)) report(code);
  isRequest = false;
  indicator.Hide();
}

// What a scene wrapper's run of requests, sent one at a time, awaits after each: the shared result code
// leaving -1, or the game-server client gone.
inline auto WaitForReply() {
  return platform::WaitUntil{[] {
    const NetworkManager* current = NetworkManager::Instance();
    return current == nullptr || current->NetworkErrorCode() != ErrorCode::None;
  }};
}

// After that wait: the reply's code, a failure passed to `report` where the scene's error box is due;
// None once the game-server client is gone.
template <typename Report>
ErrorCode TakeReply(Report&& report) {
  const NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr) return ErrorCode::None;
  const ErrorCode code = network->NetworkErrorCode();
  if (ShowsRequestError(code)) report(code);
  return code;
}
