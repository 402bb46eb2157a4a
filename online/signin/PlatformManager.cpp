/*
 * Runs sign-in attempts, called roads, as chains of callbacks over static state. Each login takes
 * a new number from BeginRoad, and each callback carries that number and gives up when a newer
 * road has begun. Google and Facebook first obtain a token and trade it for a credential, while a
 * guest goes straight to the authentication service; their answers meet in FinishRoad. Every
 * ending passes through EndRoad, which stores the state before it raises the event.
 */
#include "online/signin/PlatformManager.h"

#include <fmt/format.h>

#include "online/signin/FacebookTimeScale.h"
#include "online/signin/OnlineLog.h"
#include "online/signin/PlatformServices.h"

// Clears the last result so that pollers cannot take it for the new one. Raising road_ outdates
// pending callbacks: if road 1 is waiting and this returns 2, the late answer for 1 fails
// IsCurrent.
uint64_t PlatformManager::BeginRoad() {
  loginState_ = PlatformLoginType::None;
  platformInfo_.Intialize();
  return ++road_;
}

void PlatformManager::LoginGuest() {
  const uint64_t road = BeginRoad();
  PlatformServices::Authentication().SignInAnonymously(
      [road](const platform::AuthResult& result) { FinishRoad(road, PlatformType::Guest, result); });
}

void PlatformManager::LoginGoogle() {
  const uint64_t road = BeginRoad();
  platform::GoogleGamesService& games = PlatformServices::GoogleGames();
  games.Initialize({.requestIdToken = true, .debugLog = true});
  games.Activate();
  games.AuthenticateLocalUser([road](bool success) {
    if (!IsCurrent(road)) return;
    if (!success) {
      EndRoad(road, PlatformLoginType::Cancel);
      return;
    }
    // The service is fetched again because a reference kept from the start of the road would
    // dangle after PlatformServices::Reset.
    SignInWithCredential(road, PlatformType::Google, PlatformServices::GoogleGames().LocalUserIdToken());
  });
}

void PlatformManager::LoginFacebook() {
  const uint64_t road = BeginRoad();
  platform::SocialLoginSdk& sdk = PlatformServices::SocialLogin();
  if (sdk.IsInitialized()) {
    LogInToFacebook(road);
    return;
  }
  sdk.Init(
      [road] {
        if (!IsCurrent(road)) return;
        // The callback brings no result, so the SDK itself is asked; a failed start ends as
        // Cancel, not as Failed.
        if (PlatformServices::SocialLogin().IsInitialized()) {
          LogInToFacebook(road);
        } else {
          EndRoad(road, PlatformLoginType::Cancel);
        }
      },
      SetTimeScaleWhileFacebookHidesTheGame);
}

void PlatformManager::LogInToFacebook(uint64_t road) {
  platform::SocialLoginSdk& sdk = PlatformServices::SocialLogin();
  sdk.ActivateApp();
  sdk.LogInWithReadPermissions({"public_profile", "email"}, [road](const platform::SocialLoginResult&) {
    if (!IsCurrent(road)) return;
    platform::SocialLoginSdk& loggedIn = PlatformServices::SocialLogin();
    // The result argument is ignored: the SDK's own login state decides, and not being logged in
    // counts as a cancel.
    if (!loggedIn.IsLoggedIn()) {
      EndRoad(road, PlatformLoginType::Cancel);
      return;
    }
    SignInWithCredential(road, PlatformType::Facebook, loggedIn.CurrentAccessToken());
  });
}

// Any platform other than Google gets a Facebook credential, so only those two may be passed.
void PlatformManager::SignInWithCredential(uint64_t road, PlatformType platform, const std::string& token) {
  platform::Credential credential = platform == PlatformType::Google ? platform::GoogleCredential(token)
                                                                     : platform::FacebookCredential(token);
  PlatformServices::Authentication().SignInWithCredential(
      credential,
      [road, platform](const platform::AuthResult& result) { FinishRoad(road, platform, result); });
}

void PlatformManager::FinishRoad(uint64_t road, PlatformType platform, const platform::AuthResult& result) {
  if (!IsCurrent(road)) return;
  switch (result.outcome) {
    case platform::AuthOutcome::Cancelled:
      EndRoad(road, PlatformLoginType::Cancel);
      return;
    case platform::AuthOutcome::Faulted:
      LogOnlineWarning(fmt::format("sign-in: the authentication service failed: {}", result.error));
      EndRoad(road, PlatformLoginType::Failed);
      return;
    case platform::AuthOutcome::Ok:
      if (result.userId.empty()) {  // no account to log on with: not a success
        LogOnlineWarning("sign-in: the authentication service answered without a user ID");
        EndRoad(road, PlatformLoginType::Failed);
        return;
      }
      // The account must be stored before EndRoad, whose listener may read PlatformInfo at once.
      platformInfo_.SetData(result.userId, platform);
      EndRoad(road, PlatformLoginType::OK);
      return;
  }
}

void PlatformManager::EndRoad(uint64_t road, PlatformLoginType state) {
  if (!IsCurrent(road)) return;
  loginState_ = state;
  // Raised last, since the listener may start another road and nothing here may overwrite its
  // state.
  _event.Raise();
}

void PlatformManager::SignIn(PlatformType platform, std::function<void()> listener) {
  _event.Replace(std::move(listener));
  StartSignIn(platform);
}

void PlatformManager::SignIn(PlatformType platform, std::function<void()> listener,
                             std::weak_ptr<const void> owner) {
  _event.Replace(std::move(listener), std::move(owner));
  StartSignIn(platform);
}

// Any other platform leaves road_ and loginState_ as they were, and this call then leads to no
// event.
void PlatformManager::StartSignIn(PlatformType platform) {
  if (platform == PlatformType::Facebook) {
    LoginFacebook();
  } else if (platform == PlatformType::Google) {
    LoginGoogle();
  }
}
