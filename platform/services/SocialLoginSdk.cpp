/*
 * Picks the outcome of Init and of a login from the provider at the time of the call, and applies
 * it in a job on the main thread. Init must have completed there before a login can succeed; a
 * login started right after Init, before that job has run, reports an error.
 */
#include "platform/services/SocialLoginSdk.h"

#include "platform/services/InstallId.h"

namespace platform {

SocialLoginSdk::SocialLoginSdk(PostToMain postToMain, LineLogSink log)
    : log_(std::move(log)), worker_(std::move(postToMain)) {}

void SocialLoginSdk::Init(std::function<void()> onInitComplete, HideCallback onHide) {
  ++inits_;
  onHide_ = std::move(onHide);
  bool success = !provider_ || provider_->init == ScriptedOutcome::Succeed;
  std::chrono::milliseconds delay = provider_ ? provider_->delay : std::chrono::milliseconds(0);
  if (!success) Log("social login: the SDK did not initialise");
  worker_.CompleteOnMain(delay, [this, success, onInitComplete = std::move(onInitComplete)] {
    // Once initialised, the SDK stays so even if a later Init fails.
    initialized_ = initialized_ || success;
    if (onInitComplete) onInitComplete();
  });
}

void SocialLoginSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                              std::function<void(const SocialLoginResult&)> onResult) {
  permissions_ = std::move(permissions);
  SocialLoginResult result;
  std::string token;
  std::chrono::milliseconds delay{0};
  bool hides = false;
  if (!initialized_) {
    result.error = "the SDK is not initialised";
  } else if (!provider_) {
    result.cancelled = true;
    Log("social login: no Facebook provider is configured on this desktop; login cancelled");
  } else {
    delay = provider_->delay;
    hides = provider_->hidesGameDuringLogin;
    if (provider_->login == ScriptedOutcome::Succeed) {
      token = provider_->accessToken.empty() ? RandomHex128() : provider_->accessToken;
    } else if (provider_->login == ScriptedOutcome::Cancel) {
      result.cancelled = true;
    } else {
      result.error = "the login failed";
    }
  }
  if (!result.error.empty()) Log("social login: " + result.error);
  if (hides) {
    // Queued ahead of the login's own job with no delay, so the game is told it is hidden before
    // the result arrives, even when the scripted delay is zero too.
    worker_.CompleteOnMain(std::chrono::milliseconds(0), [this] {
      if (onHide_) onHide_(false);
    });
  }
  worker_.CompleteOnMain(delay, [this, hides, result = std::move(result), token = std::move(token),
                                 onResult = std::move(onResult)] {
    // The token is empty unless the login succeeded, so a cancelled or failed login also ends an
    // earlier one. It is stored before the callbacks, and the game is shown again before it hears
    // the result.
    accessToken_ = token;
    if (hides && onHide_) onHide_(true);
    if (onResult) onResult(result);
  });
}

void SocialLoginSdk::Log(std::string_view line) const {
  if (log_) log_(line);
}

}  // namespace platform
