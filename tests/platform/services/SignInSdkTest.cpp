/*
 * Drives the Google and Facebook sign-in services through scripted providers and checks the
 * answers, tokens and log lines they give. Each service gets the fixture's queue as its way back
 * to the main thread, so an answer waits there until the test pumps. The fixture's helpers start a
 * request, check that nothing was answered inside the call, then pump until the callback has run.
 * A provider's script has to be set before initialisation and login, since it decides how both
 * end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MainQueue.h"
#include "platform/services/GoogleGamesService.h"
#include "platform/services/SocialLoginSdk.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class SignInSdkTest : public ::testing::Test {
 protected:
  LineLogSink Recorder() {
    // The view is copied into a string, because log_ keeps the line after the call that passed it
    // has returned.
    return [this](std::string_view line) { log_.emplace_back(line); };
  }
  bool Logged(std::string_view part) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  // The callback writes to a local through a reference, so the helper pumps until the answer
  // arrives before it returns. On a timeout the optional stays empty, which differs from an answer
  // of false.
  std::optional<bool> Authenticate(GoogleGamesService& games) {
    std::optional<bool> answer;
    games.AuthenticateLocalUser([&](bool success) { answer = success; });
    EXPECT_FALSE(answer.has_value());  // never inside the call
    EXPECT_TRUE(queue_.PumpUntil([&] { return answer.has_value(); }));
    return answer;
  }

  std::optional<SocialLoginResult> LogIn(SocialLoginSdk& sdk) {
    std::optional<SocialLoginResult> result;
    sdk.LogInWithReadPermissions({"public_profile", "email"},
                                 [&](const SocialLoginResult& r) { result = r; });
    // A result may already be waiting in the queue at this point, but it can't reach the callback
    // before PumpUntil runs the job on this thread.
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(queue_.PumpUntil([&] { return result.has_value(); }));
    return result;
  }

  // Waits for completion, not success: a provider scripted to fail its initialisation must still
  // call back, and the caller then checks IsInitialized.
  void Init(SocialLoginSdk& sdk, SocialLoginSdk::HideCallback onHide = {}) {
    bool complete = false;
    sdk.Init([&] { complete = true; }, std::move(onHide));
    EXPECT_FALSE(complete);
    EXPECT_TRUE(queue_.PumpUntil([&] { return complete; }));
  }

  // Poster captures a plain pointer to this queue, so the queue must outlive the services. It
  // does, as they are locals of the test bodies and the fixture is destroyed later.
  MainQueue queue_;
  std::vector<std::string> log_;
};

TEST_F(SignInSdkTest, GoogleWithoutAProviderAnswersNoAndSaysSo) {
  GoogleGamesService games(queue_.Poster(), Recorder());
  games.Initialize({.requestIdToken = true, .debugLog = true});
  games.Activate();
  // An empty optional does not equal false, so this fails for a missing answer as well as for a
  // yes.
  EXPECT_EQ(Authenticate(games), false);
  EXPECT_FALSE(games.IsLocalUserAuthenticated());
  EXPECT_TRUE(games.LocalUserIdToken().empty());
  EXPECT_TRUE(Logged("no Google provider is configured"));
}

TEST_F(SignInSdkTest, GoogleWithAProviderFollowsItsScript) {
  struct Case {
    ScriptedOutcome outcome;
    bool requestIdToken;
    bool activate;
    bool expected;
    std::string token;
  };
  const Case cases[] = {
      {ScriptedOutcome::Succeed, true, true, true, "google-id-token"},
      {ScriptedOutcome::Succeed, false, true, true, ""},   // no ID token asked for, none given
      {ScriptedOutcome::Succeed, true, false, false, ""},  // not the active social platform
      {ScriptedOutcome::Cancel, true, true, false, ""},
      {ScriptedOutcome::Fail, true, true, false, ""},
  };
  // A new service per row keeps a sign-in from one case out of the next. In the third row the
  // provider would succeed, but without Activate the answer is no and the token stays empty.
  for (const Case& c : cases) {
    GoogleGamesService games(queue_.Poster(), Recorder());
    GoogleGamesProvider provider;
    provider.outcome = c.outcome;
    provider.idToken = "google-id-token";
    games.SetProvider(provider);
    games.Initialize({.requestIdToken = c.requestIdToken, .debugLog = true});
    if (c.activate) games.Activate();
    EXPECT_EQ(Authenticate(games), c.expected);
    EXPECT_EQ(games.IsLocalUserAuthenticated(), c.expected);
    EXPECT_EQ(games.LocalUserIdToken(), c.token);
  }
}

TEST_F(SignInSdkTest, FacebookWithoutAProviderInitialisesButTheLoginEndsCancelled) {
  SocialLoginSdk sdk(queue_.Poster(), Recorder());
  EXPECT_FALSE(sdk.IsInitialized());
  Init(sdk);
  EXPECT_TRUE(sdk.IsInitialized());
  sdk.ActivateApp();
  std::optional<SocialLoginResult> result = LogIn(sdk);
  // Stops the test here when no result came, since the next line dereferences the optional.
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->cancelled);
  EXPECT_FALSE(sdk.IsLoggedIn());
  EXPECT_TRUE(sdk.CurrentAccessToken().empty());
  EXPECT_EQ(sdk.ActivationCount(), 1);
  EXPECT_EQ(sdk.LastReadPermissions(), (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_TRUE(Logged("no Facebook provider is configured"));
}

TEST_F(SignInSdkTest, FacebookWithAProviderFollowsItsScript) {
  struct Case {
    ScriptedOutcome init;
    ScriptedOutcome login;
    bool initialized;
    bool loggedIn;
    bool cancelled;
  };
  // The last row shows that initialisation gates the login: the login itself is scripted to
  // succeed, yet it ends neither logged in nor cancelled.
  const Case cases[] = {
      {ScriptedOutcome::Succeed, ScriptedOutcome::Succeed, true, true, false},
      {ScriptedOutcome::Succeed, ScriptedOutcome::Cancel, true, false, true},
      {ScriptedOutcome::Succeed, ScriptedOutcome::Fail, true, false, false},
      {ScriptedOutcome::Fail, ScriptedOutcome::Succeed, false, false,
       false},  // login refused: not initialised
  };
  for (const Case& c : cases) {
    SocialLoginSdk sdk(queue_.Poster(), Recorder());
    SocialLoginProvider provider;
    provider.init = c.init;
    provider.login = c.login;
    provider.accessToken = "fb-access-token";
    sdk.SetProvider(provider);
    Init(sdk);
    EXPECT_EQ(sdk.IsInitialized(), c.initialized);
    std::optional<SocialLoginResult> result = LogIn(sdk);
    ASSERT_TRUE(result);
    EXPECT_EQ(sdk.IsLoggedIn(), c.loggedIn);
    EXPECT_EQ(result->cancelled, c.cancelled);
    // An error text is expected just when the login neither succeeded nor was cancelled. For the
    // Fail row false || false gives false, so the error must not be empty.
    EXPECT_EQ(result->error.empty(), c.loggedIn || c.cancelled);
    EXPECT_EQ(sdk.CurrentAccessToken(), c.loggedIn ? "fb-access-token" : "");
  }
}

TEST_F(SignInSdkTest, TheSdkViewHidesTheGameUntilTheLoginEnds) {
  SocialLoginSdk sdk(queue_.Poster(), Recorder());
  SocialLoginProvider provider;
  // The delay keeps the login running for a while, so the hidden and shown notices come as
  // separate steps before the result.
  provider.delay = 30ms;
  provider.hidesGameDuringLogin = true;
  sdk.SetProvider(provider);
  std::vector<std::string> events;
  Init(sdk, [&](bool shown) { events.push_back(shown ? "shown" : "hidden"); });
  sdk.LogInWithReadPermissions({"public_profile", "email"}, [&](const SocialLoginResult&) {
    // Reads the state inside the callback, which proves the SDK has recorded the login before it
    // reports the result.
    events.push_back(sdk.IsLoggedIn() ? "logged in" : "not logged in");
  });
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(queue_.PumpUntil([&] { return events.size() == 3; }));
  // The order matters to the game: it is visible again before it handles the login result.
  EXPECT_EQ(events, (std::vector<std::string>{"hidden", "shown", "logged in"}));
  EXPECT_EQ(sdk.InitCount(), 1);
}

}  // namespace
}  // namespace platform
