#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/CompletionWorker.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/StandInScript.h"

namespace platform {

struct GoogleGamesConfiguration {
  bool requestIdToken = false;
  bool debugLog = false;
};

// A Google account that the stand-in signs in with, as a test or a desktop set-up scripts it.
struct GoogleGamesProvider : StandInScript {
  std::string idToken;  // empty: a new random token per sign-in
};

// The Google games service. On the desktop there is no Google account unless a provider is set: the
// authentication of the local user then answers no, and says so in the log. Answers arrive on the
// main thread, never inside the call.
class GoogleGamesService {
 public:
  explicit GoogleGamesService(PostToMain postToMain, LineLogSink log = LogToStderr);

  void Initialize(const GoogleGamesConfiguration& configuration);
  // Makes this service the active social platform.
  void Activate() { active_ = true; }
  bool IsActive() const { return active_; }

  void AuthenticateLocalUser(std::function<void(bool success)> onDone);
  bool IsLocalUserAuthenticated() const { return authenticated_; }
  // The signed-in user's ID token; empty before a sign-in or when no ID token was requested.
  const std::string& LocalUserIdToken() const { return idToken_; }

  void SetProvider(std::optional<GoogleGamesProvider> provider) { provider_ = std::move(provider); }

 private:
  void Log(std::string_view line) const;

  LineLogSink log_;
  std::optional<GoogleGamesConfiguration> configuration_;
  bool active_ = false;
  bool authenticated_ = false;
  std::string idToken_;
  std::optional<GoogleGamesProvider> provider_;
  CompletionWorker worker_;
};

}  // namespace platform
