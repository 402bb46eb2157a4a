/*
 * Drives PlatformManager's sign-in roads against scripted phone services and checks the state,
 * account and listener calls each road leaves. A test sets its scripts first, registers a listener
 * through SignIn, starts a road, then steps the engine, because a road's answer is applied only
 * when the main thread is pumped. PlatformManager is reached through static calls and outlives
 * each test, so the fixture replaces the listener before and after every one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "online/signin/PlatformManager.h"
#include "platform/services/CompletionWorker.h"

namespace {

using namespace std::chrono_literals;

class PlatformSignInTest : public EngineFixture {
 protected:
  // A guest SignIn only registers, so passing nullptr drops the previous listener without starting
  // a road. The destructor does the same because listeners capture locals of a test body that has
  // already returned; it runs before the base class resets the services.
  PlatformSignInTest() { PlatformManager::SignIn(PlatformType::Guest, nullptr); }
  ~PlatformSignInTest() override { PlatformManager::SignIn(PlatformType::Guest, nullptr); }

  // Steps frames until the road has any outcome. Cancel and Failed count as ended too, so callers
  // still check the state; false means that nothing arrived within StepUntil's three seconds.
  bool Ended() {
    return StepUntil([] { return PlatformManager::LoginState() != PlatformLoginType::None; });
  }
};

platform::AuthScript Auth(platform::ScriptedOutcome outcome, std::string userId = {}) {
  platform::AuthScript script;
  script.outcome = outcome;
  script.userId = std::move(userId);
  return script;
}

platform::GoogleGamesProvider GoogleAccount(
    platform::ScriptedOutcome outcome = platform::ScriptedOutcome::Succeed) {
  platform::GoogleGamesProvider provider;
  provider.outcome = outcome;
  provider.idToken = "google-id-token";
  return provider;
}

// Initialising the SDK and logging in are separate steps with separate outcomes, so a test can
// refuse either one.
platform::SocialLoginProvider FacebookAccount(
    platform::ScriptedOutcome init = platform::ScriptedOutcome::Succeed,
    platform::ScriptedOutcome login = platform::ScriptedOutcome::Succeed) {
  platform::SocialLoginProvider provider;
  provider.init = init;
  provider.login = login;
  provider.accessToken = "fb-token";
  return provider;
}

TEST_F(PlatformSignInTest, AGuestRoadEndsOnlyAtTheMainThreadPumpWithTheServicesUser) {
  PlatformServices::Authentication().SetScript(Auth(platform::ScriptedOutcome::Succeed, "guest-7"));
  int raised = 0;
  PlatformManager::SignIn(PlatformType::Guest, [&] { ++raised; });  // registers, starts nothing
  StepFrames(3);
  EXPECT_EQ(raised, 0);

  // Plants an account from an earlier sign-in, so that the empty ID after LoginGuest shows it was
  // cleared.
  PlatformManager::PlatformInfo().SetData("earlier", PlatformType::Velko);
  PlatformManager::LoginGuest();
  EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::None);
  EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "") << "a road clears the last account when it starts";
  // Until the worker has handed its answer to the main thread (or, wrongly, applied it itself).
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  // Sleeps without stepping the engine, so the answer can reach the main thread's queue but cannot
  // be applied. The loop also ends if the state changes early, which the checks below then report.
  while (std::chrono::steady_clock::now() < deadline &&
         PlatformManager::LoginState() == PlatformLoginType::None &&
         !(platform::CompletionWorker::PendingEverywhere() == 1 && !engine_.MainThread().Empty()))
    std::this_thread::sleep_for(1ms);
  ASSERT_FALSE(engine_.MainThread().Empty()) << "the answer waits for the pump";
  EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::None) << "nothing changes outside the pump";

  ASSERT_TRUE(Ended());
  EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::OK);
  EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "guest-7");
  EXPECT_EQ(PlatformManager::PlatformInfo().Platform(), PlatformType::Guest);
  EXPECT_EQ(raised, 1);
}

TEST_F(PlatformSignInTest, EveryRoadEndsInTheStateOfItsFirstRefusal) {
  using platform::ScriptedOutcome;
  struct Case {
    const char* name;
    std::function<void()> script;
    void (*road)();
    PlatformLoginType state;
    PlatformType platform;
  };
  const Case cases[] = {
      {"Google account", [] { PlatformServices::GoogleGames().SetProvider(GoogleAccount()); },
       PlatformManager::LoginGoogle, PlatformLoginType::OK, PlatformType::Google},
      {"Google declined",
       [] { PlatformServices::GoogleGames().SetProvider(GoogleAccount(ScriptedOutcome::Cancel)); },
       PlatformManager::LoginGoogle, PlatformLoginType::Cancel, PlatformType::Guest},
      {"no Google account on this machine", [] {}, PlatformManager::LoginGoogle, PlatformLoginType::Cancel,
       PlatformType::Guest},
      {"Facebook account", [] { PlatformServices::SocialLogin().SetProvider(FacebookAccount()); },
       PlatformManager::LoginFacebook, PlatformLoginType::OK, PlatformType::Facebook},
      {"Facebook login cancelled",
       [] {
         PlatformServices::SocialLogin().SetProvider(
             FacebookAccount(ScriptedOutcome::Succeed, ScriptedOutcome::Cancel));
       },
       PlatformManager::LoginFacebook, PlatformLoginType::Cancel, PlatformType::Guest},
      {"Facebook SDK does not initialise",
       [] { PlatformServices::SocialLogin().SetProvider(FacebookAccount(ScriptedOutcome::Fail)); },
       PlatformManager::LoginFacebook, PlatformLoginType::Cancel, PlatformType::Guest},
      {"authentication cancelled",
       [] { PlatformServices::Authentication().SetScript(Auth(ScriptedOutcome::Cancel)); },
       PlatformManager::LoginGuest, PlatformLoginType::Cancel, PlatformType::Guest},
      {"authentication faulted",
       [] {
         // Google itself succeeds here and the authentication after it fails, so the road ends as
         // Failed and not Cancel, with no account kept.
         PlatformServices::GoogleGames().SetProvider(GoogleAccount());
         PlatformServices::Authentication().SetScript(Auth(ScriptedOutcome::Fail));
       },
       PlatformManager::LoginGoogle, PlatformLoginType::Failed, PlatformType::Guest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh services, otherwise the provider or script of the case before
    // would still answer. The case with an empty script relies on this to have no Google account.
    PlatformServices::Reset();
    c.script();
    int raised = 0;
    PlatformManager::SignIn(PlatformType::Guest, [&] { ++raised; });
    c.road();
    ASSERT_TRUE(Ended());
    // Two frames more than needed, so that a listener raised a second time would show in the
    // count.
    StepFrames(2);
    EXPECT_EQ(PlatformManager::LoginState(), c.state);
    EXPECT_EQ(PlatformManager::PlatformInfo().Platform(), c.platform);
    EXPECT_EQ(PlatformManager::PlatformInfo().ID().empty(), c.state != PlatformLoginType::OK);
    EXPECT_EQ(raised, 1);
  }
}

TEST_F(PlatformSignInTest, TheFacebookSdkInitialisesOnceAndIsAskedForTheReadPermissions) {
  PlatformServices::SocialLogin().SetProvider(FacebookAccount());
  for (int road = 0; road < 2; ++road) {
    // The second pass starts with the state at OK. Ended() waits for this road only because
    // starting one sets the state back to None at once.
    PlatformManager::LoginFacebook();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::OK);
  }
  const platform::SocialLoginSdk& sdk = PlatformServices::SocialLogin();
  EXPECT_EQ(sdk.InitCount(), 1);
  EXPECT_EQ(sdk.ActivationCount(), 2);
  EXPECT_EQ(sdk.LastReadPermissions(), (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(PlatformSignInTest, SignInKeepsOneListenerAndSkipsOneWhoseOwnerIsGone) {
  PlatformServices::GoogleGames().SetProvider(GoogleAccount());
  int first = 0, second = 0, orphan = 0;
  PlatformManager::SignIn(PlatformType::Guest, [&] { ++first; });
  // Unlike the guest form, this call starts the Google road itself. It also replaces the first
  // listener, which must stay at 0.
  PlatformManager::SignIn(PlatformType::Google, [&] { ++second; });
  ASSERT_TRUE(Ended());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  auto owner = std::make_shared<int>(0);
  PlatformManager::SignIn(
      PlatformType::Google, [&] { ++orphan; }, owner);
  // The answer cannot be applied before the next Step, so the owner is gone by then. The sign-in
  // must still finish with OK and skip only the callback; a SignIn that kept the owner alive would
  // raise orphan to 1.
  owner.reset();  // the lobby ended before the sign-in did
  ASSERT_TRUE(Ended());
  EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::OK);
  EXPECT_EQ(orphan, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(PlatformSignInTest, OnlyTheNewestRoadCounts) {
  platform::GoogleGamesProvider slow = GoogleAccount();
  slow.delay = 150ms;
  PlatformServices::GoogleGames().SetProvider(slow);
  PlatformServices::Authentication().SetScript(Auth(platform::ScriptedOutcome::Succeed, "guest-9"));
  int raised = 0;
  PlatformManager::SignIn(PlatformType::Guest, [&] { ++raised; });
  PlatformManager::LoginGoogle();
  PlatformManager::LoginGuest();
  ASSERT_TRUE(Ended());
  // Keeps stepping for 400 ms after the guest road ends, well past Google's 150 ms delay, so the
  // late answer arrives while the test still watches. It must change neither the account nor the
  // count.
  const auto settle = std::chrono::steady_clock::now() + 400ms;
  StepUntil([&] { return std::chrono::steady_clock::now() > settle; });
  EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "guest-9");
  EXPECT_EQ(PlatformManager::PlatformInfo().Platform(), PlatformType::Guest);
  EXPECT_EQ(raised, 1);
}

TEST_F(PlatformSignInTest, TheGameStandsStillWhileTheFacebookLoginCoversIt) {
  platform::SocialLoginProvider covering = FacebookAccount();
  // Keeps the login open for 100 ms, long enough for StepUntil, which sleeps 1 ms per frame, to
  // see the time scale at 0. StepUntil measures real time, so its limit still runs while the game
  // clock stands still.
  covering.delay = 100ms;
  covering.hidesGameDuringLogin = true;
  PlatformServices::SocialLogin().SetProvider(covering);
  PlatformManager::LoginFacebook();
  EXPECT_TRUE(StepUntil([&] { return engine_.Clock().TimeScale() == 0.0f; }));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(engine_.Clock().TimeScale(), 1.0f);
  EXPECT_EQ(PlatformManager::LoginState(), PlatformLoginType::OK);
}

}  // namespace
