#pragma once

#include "core/data/GameEnums.h"
#include "online/client/NetworkManager.h"
#include "online/client/RequestIndicator.h"

// The per-frame step of a scene wrapper's single request: once the shared result code leaves -1, a
// failure goes to `report`, the request ends and the indicator hides.
template <typename Report>
void PollSingleRequest(bool& isRequest, RequestIndicator& indicator, Report&& report) {
  if (!isRequest) return;
  NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr) return;
  const ErrorCode code = network->NetworkErrorCode();
  if (code == ErrorCode::None) return;
  if (code != ErrorCode::OK) report(code);
  isRequest = false;
  indicator.Hide();
}
