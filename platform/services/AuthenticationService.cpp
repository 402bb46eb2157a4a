/*
 * Runs each sign-in as a closure that yields an AuthResult. Both public calls hand their closure
 * and the current script to Finish, which waits out the script's delay on the worker thread, runs
 * the closure only if the script says Succeed, and posts the result to the main thread. The
 * closures hold copies of the path or credential, so the caller's arguments need not outlive the
 * call.
 */
#include "platform/services/AuthenticationService.h"

#include "platform/services/InstallId.h"

namespace platform {

Credential GoogleCredential(std::string idToken) {
  return {CredentialProvider::Google, std::move(idToken)};
}

Credential FacebookCredential(std::string accessToken) {
  return {CredentialProvider::Facebook, std::move(accessToken)};
}

AuthenticationService::AuthenticationService(PostToMain postToMain, std::filesystem::path folder)
    : folder_(std::move(folder)), worker_(std::move(postToMain)) {}

void AuthenticationService::SignInAnonymously(Completion onDone) {
  std::filesystem::path file = folder_ / kAnonymousUserFile;
  Finish(
      script_,
      [file] {
        std::optional<std::string> id = LoadOrCreateInstallId(file);
        if (!id) return AuthResult{AuthOutcome::Faulted, {}, "the guest account cannot be kept"};
        return AuthResult{AuthOutcome::Ok, *id, {}};
      },
      std::move(onDone));
}

void AuthenticationService::SignInWithCredential(const Credential& credential, Completion onDone) {
  Finish(
      script_,
      [credential] {
        if (credential.token.empty()) return AuthResult{AuthOutcome::Faulted, {}, "the credential is empty"};
        // The provider name is part of the hashed text, so "google:abc" and "facebook:abc" give
        // different users. The first 32 of the 64 digits are kept, the same length as a guest's
        // install ID.
        const char* provider = credential.provider == CredentialProvider::Google ? "google" : "facebook";
        // The same account always signs in as the same user; the token itself is never kept or shown.
        return AuthResult{
            AuthOutcome::Ok, Sha256Hex(std::string(provider) + ":" + credential.token).substr(0, 32), {}};
      },
      std::move(onDone));
}

void AuthenticationService::Finish(const AuthScript& script, std::function<AuthResult()> work,
                                   Completion onDone) {
  // The script is captured by value, so a later SetScript does not change a sign-in that is
  // already scheduled.
  worker_.Schedule(script.delay,
                   [this, script, work = std::move(work), onDone = std::move(onDone)]() mutable {
                     AuthResult result;
                     switch (script.outcome) {
                       case ScriptedOutcome::Succeed:
                         result = work();
                         // A scripted user ID replaces only a successful result; a fault from the
                         // work, such as an empty token, still reaches the caller.
                         if (result.outcome == AuthOutcome::Ok && !script.userId.empty())
                           result.userId = script.userId;
                         break;
                       case ScriptedOutcome::Cancel:
                         result = {AuthOutcome::Cancelled, {}, "the sign-in was cancelled"};
                         break;
                       case ScriptedOutcome::Fail:
                         result = {AuthOutcome::Faulted, {}, "the sign-in failed"};
                         break;
                     }
                     worker_.PostToMainThread([result = std::move(result), onDone = std::move(onDone)] {
                       if (onDone) onDone(result);
                     });
                   });
}

}  // namespace platform
