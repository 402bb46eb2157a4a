/*
 * Checks sign-in as a guest and with credentials, where a worker thread prepares the answer and
 * the main thread delivers it. The service posts each completion to a MainQueue, and the callback
 * runs when the test pumps that queue. A temporary folder stands for one install: services opened
 * on the same folder share the guest's identity. Scripts set on the service replace the normal
 * answer with a chosen outcome or delay it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <thread>

#include "MainQueue.h"
#include "platform/services/AuthenticationService.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Accepts lower-case digits only, so an id written in capitals would fail.
bool IsHex32(const std::string& text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class AuthenticationServiceTest : public ::testing::Test {
 protected:
  // Signs in and pumps until the answer arrives.
  AuthResult Run(AuthenticationService& service, const std::optional<Credential>& credential = std::nullopt) {
    // The callback fills this local by reference, so Run has to keep pumping until it is set.
    // Should the wait fail, the test is marked failed and a default result is returned instead of
    // reading an empty optional.
    std::optional<AuthResult> result;
    auto onDone = [&](const AuthResult& r) { result = r; };
    if (credential) {
      service.SignInWithCredential(*credential, onDone);
    } else {
      service.SignInAnonymously(onDone);
    }
    EXPECT_TRUE(queue_.PumpUntil([&] { return result.has_value(); }));
    return result.value_or(AuthResult{});
  }

  MainQueue queue_;
  TempFolder folder_;
};

TEST_F(AuthenticationServiceTest, TheCompletionArrivesOnlyAtTheMainThreadPump) {
  AuthenticationService service(queue_.Poster(), folder_.Path());
  int calls = 0;
  std::thread::id calledOn;
  service.SignInAnonymously([&](const AuthResult& result) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_EQ(result.outcome, AuthOutcome::Ok);
  });
  EXPECT_EQ(calls, 0);
  // Waits for the posted answer and then for the worker to finish, so the zero calls checked next
  // cannot merely mean that the work was still under way.
  ASSERT_TRUE(queue_.WaitForPosted(1));
  ASSERT_TRUE(queue_.WaitForIdleWorkers());  // the worker has finished; the answer still waits for the pump
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(queue_.Pump(), 1u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(AuthenticationServiceTest, AGuestKeepsOneUserIdPerInstall) {
  std::string first;
  {
    AuthenticationService service(queue_.Poster(), folder_.Path());
    AuthResult result = Run(service);
    ASSERT_EQ(result.outcome, AuthOutcome::Ok);
    first = result.userId;
    EXPECT_TRUE(IsHex32(first)) << first;
    // The second sign-in covers the same service asked again; the restarted one below must find
    // the id in the folder.
    EXPECT_EQ(Run(service).userId, first);
  }
  AuthenticationService restarted(queue_.Poster(), folder_.Path());
  EXPECT_EQ(Run(restarted).userId, first);

  struct stat info {};
  ASSERT_EQ(::stat((folder_.Path() / AuthenticationService::kAnonymousUserFile).c_str(), &info), 0);
  // The mask strips the file type bits from the mode. What remains must be read and write for the
  // owner and nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777u, 0600u);

  TempFolder otherInstall;
  AuthenticationService other(queue_.Poster(), otherInstall.Path());
  EXPECT_NE(Run(other).userId, first);
}

TEST_F(AuthenticationServiceTest, CredentialsMapToStableUsersOfTheirOwn) {
  AuthenticationService service(queue_.Poster(), folder_.Path());
  AuthResult google = Run(service, GoogleCredential("id-token-1"));
  // The same token under another provider must give another user, so the id has to depend on both
  // provider and token.
  AuthResult facebook = Run(service, FacebookCredential("id-token-1"));
  ASSERT_EQ(google.outcome, AuthOutcome::Ok);
  ASSERT_EQ(facebook.outcome, AuthOutcome::Ok);
  EXPECT_TRUE(IsHex32(google.userId));
  EXPECT_NE(google.userId, facebook.userId);
  EXPECT_EQ(Run(service, GoogleCredential("id-token-1")).userId, google.userId);
  EXPECT_NE(Run(service, GoogleCredential("id-token-2")).userId, google.userId);
  // An empty token is answered with a fault through the callback, like any other result.
  EXPECT_EQ(Run(service, FacebookCredential("")).outcome, AuthOutcome::Faulted);
}

TEST_F(AuthenticationServiceTest, ScriptsDriveEveryOutcome) {
  struct Case {
    ScriptedOutcome outcome;
    std::string userId;
    AuthOutcome expected;
  };
  const Case cases[] = {
      {ScriptedOutcome::Succeed, "scripted-user", AuthOutcome::Ok},
      {ScriptedOutcome::Cancel, "", AuthOutcome::Cancelled},
      {ScriptedOutcome::Fail, "", AuthOutcome::Faulted},
  };
  AuthenticationService service(queue_.Poster(), folder_.Path());
  for (const Case& c : cases) {
    AuthScript script;
    script.outcome = c.outcome;
    script.userId = c.userId;
    service.SetScript(script);
    // The script is set once and serves both runs, first the guest sign-in and then the one with a
    // credential, so it must not be used up by the first.
    for (const auto& credential : {std::optional<Credential>(), std::optional(GoogleCredential("t"))}) {
      AuthResult result = Run(service, credential);
      EXPECT_EQ(result.outcome, c.expected);
      EXPECT_EQ(result.userId, c.userId);
    }
  }
}

TEST_F(AuthenticationServiceTest, ADelayHoldsTheAnswerBack) {
  AuthenticationService service(queue_.Poster(), folder_.Path());
  AuthScript script;
  script.delay = 150ms;
  service.SetScript(script);
  bool done = false;
  auto started = std::chrono::steady_clock::now();
  service.SignInAnonymously([&](const AuthResult&) { done = true; });
  // Looking after 50 ms, well within the 150 ms delay, shows that the answer is not even posted
  // early.
  EXPECT_FALSE(queue_.WaitForPosted(1, 50ms));
  ASSERT_TRUE(queue_.PumpUntil([&] { return done; }));
  // Only the lower bound is checked, since a busy machine may deliver later. The clock was read
  // before the sign-in, so the measured time includes the whole delay.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
}

TEST_F(AuthenticationServiceTest, AnAnswerForAServiceThatIsGoneIsDropped) {
  bool called = false;
  {
    // The inner block ends the service after its answer is posted but before the pump, so the
    // queue still holds a completion for a service that no longer exists.
    AuthenticationService service(queue_.Poster(), folder_.Path());
    service.SignInAnonymously([&](const AuthResult&) { called = true; });
    ASSERT_TRUE(queue_.WaitForPosted(1));
  }
  queue_.Pump();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
