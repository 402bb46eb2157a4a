#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/CompletionWorker.h"
#include "platform/services/StandInScript.h"

namespace platform {

enum class AuthOutcome { Ok, Cancelled, Faulted };

struct AuthResult {
  AuthOutcome outcome = AuthOutcome::Faulted;
  std::string userId;  // the account's user ID when the outcome is Ok
  std::string error;
};

enum class CredentialProvider { Google, Facebook };

struct Credential {
  CredentialProvider provider = CredentialProvider::Google;
  std::string token;
};

// A Google credential from the games service's ID token (no access token).
Credential GoogleCredential(std::string idToken);
// A Facebook credential from the social login SDK's access token.
Credential FacebookCredential(std::string accessToken);

struct AuthScript : StandInScript {
  std::string userId;  // empty: the account the service would give
};

// The authentication service: turns a guest, Google or Facebook sign-in into a user ID. It completes on
// a thread of its own and hands the completion to the main thread, so callers touch their state only
// there. A guest keeps one user ID per install (kept in `folder`); a credential maps to a stable user
// ID of its own.
class AuthenticationService {
 public:
  using Completion = std::function<void(const AuthResult&)>;
  static constexpr const char* kAnonymousUserFile = "auth-anonymous-user";

  AuthenticationService(PostToMain postToMain, std::filesystem::path folder);

  void SignInAnonymously(Completion onDone);
  void SignInWithCredential(const Credential& credential, Completion onDone);

  // Applies to every later sign-in.
  void SetScript(AuthScript script) { script_ = std::move(script); }

 private:
  void Finish(const AuthScript& script, std::function<AuthResult()> work, Completion onDone);

  std::filesystem::path folder_;
  AuthScript script_;
  CompletionWorker worker_;
};

}  // namespace platform
