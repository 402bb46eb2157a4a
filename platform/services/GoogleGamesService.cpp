/*
 * Decides a sign-in's outcome and token at the time of the call, then stores and reports them in
 * one job on the main thread. Initialize and Activate must both come first, or the answer is no.
 * Until that job runs, the getters keep showing the previous state.
 */
#include "platform/services/GoogleGamesService.h"

#include "platform/services/InstallId.h"

namespace platform {

GoogleGamesService::GoogleGamesService(PostToMain postToMain, LineLogSink log)
    : log_(std::move(log)), worker_(std::move(postToMain)) {}

void GoogleGamesService::Initialize(const GoogleGamesConfiguration& configuration) {
  configuration_ = configuration;
}

void GoogleGamesService::AuthenticateLocalUser(std::function<void(bool success)> onDone) {
  std::chrono::milliseconds delay{0};
  bool success = false;
  if (!configuration_ || !active_) {
    Log("Google games service: not initialised and active; sign-in cancelled");
  } else if (!provider_) {
    Log("Google games service: no Google provider is configured on this desktop; sign-in cancelled");
  } else {
    delay = provider_->delay;
    success = provider_->outcome == ScriptedOutcome::Succeed;
    if (!success) Log("Google games service: the sign-in was declined");
  }
  std::string token;
  if (success && configuration_->requestIdToken) {
    token = provider_->idToken.empty() ? RandomHex128() : provider_->idToken;
  }
  worker_.CompleteOnMain(delay, [this, success, token = std::move(token), onDone = std::move(onDone)] {
    // The state is set before the callback, which can therefore read the new token. A failed
    // sign-in also clears the user and token of an earlier one.
    authenticated_ = success;
    idToken_ = token;
    if (onDone) onDone(success);
  });
}

void GoogleGamesService::Log(std::string_view line) const {
  if (log_) log_(line);
}

}  // namespace platform
