#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CompletionWorker.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/StandInScript.h"

namespace platform {

// A Facebook account that the stand-in logs in with, as a test or a desktop set-up scripts it.
struct SocialLoginProvider {
  ScriptedOutcome init = ScriptedOutcome::Succeed;   // anything else: the SDK stays uninitialised
  ScriptedOutcome login = ScriptedOutcome::Succeed;  // Cancel: the player gave up; Fail: an error
  std::chrono::milliseconds delay{0};
  std::string accessToken;            // empty: a new random token per login
  bool hidesGameDuringLogin = false;  // the SDK's own view covers the game while the login runs
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;  // empty unless the login failed
};

// The social login SDK (Facebook login). Without a provider it initialises, but a login ends cancelled
// with no user, and says so in the log. Callbacks arrive on the main thread, never inside the call.
// The access token is held in memory only.
class SocialLoginSdk {
 public:
  using HideCallback = std::function<void(bool isGameShown)>;

  explicit SocialLoginSdk(PostToMain postToMain, LineLogSink log = LogToStderr);

  bool IsInitialized() const { return initialized_; }
  void Init(std::function<void()> onInitComplete, HideCallback onHide);
  // Records an app activation.
  void ActivateApp() { ++activations_; }
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(const SocialLoginResult&)> onResult);
  bool IsLoggedIn() const { return !accessToken_.empty(); }
  // The current access token's text; empty when nobody is logged in.
  const std::string& CurrentAccessToken() const { return accessToken_; }
  void LogOut() { accessToken_.clear(); }

  void SetProvider(std::optional<SocialLoginProvider> provider) { provider_ = std::move(provider); }
  int ActivationCount() const { return activations_; }
  int InitCount() const { return inits_; }
  const std::vector<std::string>& LastReadPermissions() const { return permissions_; }

 private:
  void Log(std::string_view line) const;

  LineLogSink log_;
  bool initialized_ = false;
  int activations_ = 0;
  int inits_ = 0;
  HideCallback onHide_;
  std::string accessToken_;
  std::vector<std::string> permissions_;
  std::optional<SocialLoginProvider> provider_;
  CompletionWorker worker_;
};

}  // namespace platform
