/*
 * Drives the web sign-in client through whole flows against a scripted server in the same process
 * and checks what it sent, how it ended and what it left in the shared account record. The fixture
 * fixes the clock, writes a settings asset naming the server's port and seeds the account record;
 * a test then scripts answers, starts a flow through Web() and steps frames until the sign-in
 * callback has raised. Clock, resource folder and account record are reached through static or
 * free functions, so the fixture puts them back afterwards. A test that runs several flows must
 * zero raised_ before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "WebAccountServer.h"
#include "online/signin/PlatformManager.h"
#include "online/signin/VelkoNetworkManager.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/Manifest.h"
#include "platform/text/DateTime.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// 2024-05-06 local time: 63851234567890 ms since 0001-01-01.
constexpr int64_t kNowTicks = 638'512'345'678'900'000;
// The instant of kNowTicks in milliseconds: 638512345678900000 / 10000 = 63851234567890. The
// tokens below were computed by hand over this string, so a new clock value needs new tokens too.
constexpr const char* kTimestamp = "63851234567890";
// Goes into the settings as TOKEN_KEY and into the hand-computed tokens, so changing it
// invalidates them.
constexpr const char* kKey = "abcdefghijkl";

// The account-info call for the user hash "hash01", signed by hand: MD5("hash01" timestamp key).
const std::string kUserInfoTarget = std::string("/web/get_info?user_hash=hash01&timestamp=") + kTimestamp +
                                    "&token=577388fe78cd8bea2fb5d4b679444187";

class WebAccountTest : public EngineFixture {
 protected:
  // Members are built before this body runs, so server_ already listens and Port() is its real
  // port.
  WebAccountTest() {
    platform::SetNowSource([] { return platform::DateTime::FromTicks(kNowTicks); });
    WriteSettings(server_.Port());
    // A marker that no flow here can produce: none signs in as Google or answers with the id
    // "before". Finding it later proves that the record was not written.
    PlatformManager::PlatformInfo().SetData("before", PlatformType::Google);
  }
  // The body runs before the members are destroyed, so the server and the resource folder still
  // exist while the client is taken down.
  ~WebAccountTest() override {
    // The client goes first: the server would wait for the connection the client keeps open.
    if (auto* web = platform::FindObjectOfType<VelkoNetworkManager>()) engine_.Destroy(&web->GetGameObject());
    platform::SetNowSource({});
    platform::BuiltInResources::SetFolder(platform::BuiltInResources::DefaultFolder());
    PlatformManager::PlatformInfo().Intialize();
  }

  // Writes the folder first and only then points the built-in resources at it. A second call
  // overwrites the manifest; with withAsset false the asset file of an earlier call stays on disk,
  // but the manifest no longer lists it.
  void WriteSettings(int port, bool withAsset = true) {
    platform::Manifest manifest;
    manifest.bundle = "builtin";
    if (withAsset) {
      manifest.assets["VelkoDataAsset"] = {platform::AssetKind::Data, "VelkoDataAsset.asset.json"};
      std::ofstream(resources_.Path() / "VelkoDataAsset.asset.json")
          << R"({"type": "VelkoDataAsset", "fields": {"URL": "http://127.0.0.1:)" << port
          << R"(/web/", "PARTNER": 42, "TOKEN_KEY": ")" << kKey << R"("}})";
    }
    // The unnamed stream closes at the end of the statement, so the manifest is complete on disk
    // before SetFolder runs.
    std::ofstream(resources_.Path() / "manifest.json") << manifest.ToJson();
    platform::BuiltInResources::SetFolder(resources_.Path());
  }

  // Registers the callback again on every call. Tests call it several times and still expect
  // raised_ to be 1, so they rely on SignIn replacing the callback instead of adding one.
  VelkoNetworkManager& Web() {
    VelkoNetworkManager* web = VelkoNetworkManager::Instance();
    web->SignIn([this] { ++raised_; });
    return *web;
  }
  // Steps until the flow has ended; false if it did not within the limit.
  bool Ended() {
    // Looks only at the counter: if raised_ is left over from an earlier flow, this reports an end
    // at once.
    return StepUntil([this] { return raised_ > 0; });
  }
  // The id goes out as a JSON number, while the account record gives it back as text: 500123 is
  // read as "500123".
  void AnswerAccount(uint64_t id) {
    server_.SetAnswer("/web/get_info", 200,
                      R"({"status": "success", "error_code": 0, "data": {"id": )" + std::to_string(id) +
                          R"(, "name": "Rider", "money": "0"}})");
  }

  WebAccountServer server_;
  TempFolder resources_{"online-signin-resources"};
  int raised_ = 0;
};

// The hash here must match the one in kUserInfoTarget, since the client passes it on to the
// account call.
constexpr const char* kHashReply =
    R"({"status": "success", "error_code": 0, "message": "", "user_hash": "hash01"})";

TEST_F(WebAccountTest, TheRegisterFormsOwnChecksEndAtOnceAndSendNothing) {
  struct Case {
    const char* id;
    const char* password;
    const char* confirm;
    int32_t code;
  };
  const Case cases[] = {
      {"abc", "pw", "pw", 10},               // three letters
      {"abcdefghijklmnop", "pw", "pw", 11},  // sixteen letters
      {"abc1", "pw", "pw", 12},              // three letters and a digit
      {"Rider ", "pw", "pw", 12},            // a space is not a letter
      {"Rider", "secret1", "secret2", 22},   // the confirmation differs
      {"ab", "pw", "other", 10},             // the first failing rule wins
  };
  // Fetched once for all cases, so the callback stays the same and only the counter is reset.
  VelkoNetworkManager& web = Web();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    raised_ = 0;
    web.GetRegister(c.id, c.password, c.confirm);
    // No frame has been stepped since the call: a local refusal raises the callback before
    // GetRegister returns.
    EXPECT_EQ(raised_, 1);
    // A refusal by rule still ends as OK, with the reason in ErrorCode; Failed is kept for flows
    // that got no usable answer.
    EXPECT_EQ(web.LoginState(), VelkoLoginEnum::OK);
    EXPECT_EQ(web.ErrorCode(), c.code);
  }
  // Gives a request sent by mistake time to reach the server before the list is checked.
  StepFrames(5);
  EXPECT_THAT(server_.Targets(), ::testing::IsEmpty());

  // Code 20 comes only from the server, so seeing it proves that the id passed the local checks.
  server_.SetAnswer("/web/register/", 200, R"({"error_code": 20, "user_hash": ""})");
  for (const char* id : {"abcd", "abcdefghijklmno"}) {  // exactly 4 and exactly 15 letters pass
    SCOPED_TRACE(id);
    raised_ = 0;
    web.GetRegister(id, "pw", "pw");
    EXPECT_EQ(web.LoginState(), VelkoLoginEnum::Login);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(web.ErrorCode(), 20);
  }
  // One request for each accepted id: the service's refusal stops the flow before the account
  // look-up.
  EXPECT_EQ(server_.Targets().size(), 2u);
}

TEST_F(WebAccountTest, EachFlowSendsItsCallSignedAsTheServiceChecksThenFetchesTheAccount) {
  struct Case {
    const char* name;
    const char* path;
    std::function<void(VelkoNetworkManager&)> start;
    std::string target;  // signed by hand: MD5 of the values in order, then the key
    PlatformType platform;
  };
  const std::string ts = kTimestamp;
  // Text is percent-encoded in the query: the space in "ann smith&co" becomes %20 and its &
  // becomes %26, which would otherwise start a new parameter. Passwords travel as digests, so
  // register shows the same digest twice. The play-now call has neither timestamp nor token.
  const Case cases[] = {
      {"login", "/web/login/", [](VelkoNetworkManager& web) { web.GetLogin("ann smith&co", "pa55word"); },
       "/web/login/"
       "?username=ann%20smith%26co&password=a1111e7423f71c3b57243d699b92cbb5&partner=42&timestamp=" +
           ts + "&token=577694459bf73c099592cc66ee15201e",
       PlatformType::Velko},
      {"register", "/web/register/",
       [](VelkoNetworkManager& web) { web.GetRegister("Rider", "secret1", "secret1"); },
       "/web/register/?username=Rider&password=e5e86212b9af265ceaa0d65f329d0f32&confirm_password="
       "e5e86212b9af265ceaa0d65f329d0f32&partner=42&timestamp=" +
           ts + "&token=e2aba3b85955645c4828a68d5b0d22c4",
       PlatformType::Velko},
      {"Facebook", "/web/login_fb/", [](VelkoNetworkManager& web) { web.GetFacebookLogin(); },
       "/web/login_fb/?access_token=EAAB%2Btok%2Fen%3D&partner=42&timestamp=" + ts +
           "&token=ed63f4691fced832a5f636bf9ad46543",
       PlatformType::Facebook},
      {"play now", "/web/user_play_now", [](VelkoNetworkManager& web) { web.GetPlayNow(); },
       "/web/user_play_now?device_id=" + PlatformServices::App().DeviceUniqueIdentifier() + "&partner=42",
       PlatformType::Guest},
  };
  platform::SocialLoginProvider facebook;
  // The characters +, / and = all need encoding and arrive as %2B, %2F and %3D.
  facebook.accessToken = "EAAB+tok/en=";
  PlatformServices::SocialLogin().SetProvider(facebook);
  AnswerAccount(500123);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetAnswer(c.path, 200, kHashReply);
    // The previous case left its own id and platform behind; without a new seed an unwritten
    // record could pass.
    PlatformManager::PlatformInfo().SetData("before", PlatformType::Google);
    // The server keeps its list across cases, so this case's requests are counted from here.
    const std::size_t sent = server_.Targets().size();
    raised_ = 0;
    c.start(Web());
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Web().LoginState(), VelkoLoginEnum::OK);
    EXPECT_EQ(Web().ErrorCode(), -1);
    EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "500123");
    EXPECT_EQ(PlatformManager::PlatformInfo().Platform(), c.platform);
    EXPECT_EQ(raised_, 1);
    const std::vector<std::string> targets = server_.Targets();
    ASSERT_EQ(targets.size(), sent + 2);
    EXPECT_EQ(targets[sent], c.target);
    EXPECT_EQ(targets[sent + 1], kUserInfoTarget);
  }
}

TEST_F(WebAccountTest, ARefusedOrUnusableReplyEndsTheFlowWithoutTouchingTheAccount) {
  struct Case {
    const char* name;
    int loginStatus;
    std::string loginBody;
    int infoStatus;
    std::string infoBody;
    VelkoLoginEnum state;
    int32_t code;
  };
  const std::string account = R"({"error_code": 0, "data": {"id": 500123}})";
  // Two outcomes are told apart at both stages. A well-formed reply with a non-zero error_code
  // ends as OK with that code; anything unusable ends as Failed with -1. For example, 21 from the
  // login gives OK and 21, while a 503 from the account call gives Failed and -1.
  const Case cases[] = {
      {"a status other than 2xx", 500, kHashReply, 200, account, VelkoLoginEnum::Failed, -1},
      {"a body that is no JSON", 200, "<html>busy</html>", 200, account, VelkoLoginEnum::Failed, -1},
      {"no error_code", 200, R"({"user_hash": "hash01"})", 200, account, VelkoLoginEnum::Failed, -1},
      {"a success without its user_hash", 200, R"({"error_code": 0})", 200, account, VelkoLoginEnum::Failed,
       -1},
      {"the service's error", 200, R"({"error_code": 21, "user_hash": ""})", 200, account, VelkoLoginEnum::OK,
       21},
      {"the account call refused", 200, kHashReply, 503, account, VelkoLoginEnum::Failed, -1},
      {"an account without its id", 200, kHashReply, 200, R"({"error_code": 0, "data": {}})",
       VelkoLoginEnum::Failed, -1},
      {"the account call's error", 200, kHashReply, 200, R"({"error_code": 30})", VelkoLoginEnum::OK, 30},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetAnswer("/web/login/", c.loginStatus, c.loginBody);
    server_.SetAnswer("/web/get_info", c.infoStatus, c.infoBody);
    raised_ = 0;
    Web().GetLogin("rider", "pa55word");
    ASSERT_TRUE(Ended());
    // Further frames would show a callback raised a second time for the same flow.
    StepFrames(3);
    EXPECT_EQ(raised_, 1);
    EXPECT_EQ(Web().LoginState(), c.state);
    EXPECT_EQ(Web().ErrorCode(), c.code);
    // The record is not seeded again between cases, so one wrong write would fail the later cases
    // as well.
    EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "before");
    EXPECT_EQ(PlatformManager::PlatformInfo().Platform(), PlatformType::Google);
  }
  for (const std::string& line : log.Lines()) {
    EXPECT_THAT(line, Not(HasSubstr(kKey)));
    EXPECT_THAT(line, Not(HasSubstr("pa55word")));
    EXPECT_THAT(line, Not(HasSubstr("a1111e7423f71c3b57243d699b92cbb5")));  // its digest
    EXPECT_THAT(line, Not(HasSubstr("hash01")));
    // A question mark would mean that a request's query string had been logged.
    EXPECT_THAT(line, Not(HasSubstr("?")));
  }
}

TEST_F(WebAccountTest, ANetworkErrorEndsTheFlowAsFailed) {
  int closedPort = 0;
  {
    // Takes a free port and gives it up at the end of the block, which leaves a port number with
    // no server behind it.
    WebAccountServer gone;
    closedPort = gone.Port();
  }
  WriteSettings(closedPort);
  Web().GetPlayNow();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Web().LoginState(), VelkoLoginEnum::Failed);
  EXPECT_EQ(Web().ErrorCode(), -1);
  EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "before");
}

TEST_F(WebAccountTest, ALoginAfterARefusedOneStartsCleanAndANewFlowDropsTheOneInFlight) {
  server_.SetAnswer("/web/login/", 200, R"({"error_code": 21, "user_hash": ""})");
  Web().GetLogin("rider", "wrong");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Web().ErrorCode(), 21);

  server_.SetAnswer("/web/login/", 200, kHashReply);
  AnswerAccount(77);
  raised_ = 0;
  Web().GetLogin("someone", "else");
  Web().GetLogin("rider", "right");  // drops the first: its reply, if any, is not read
  ASSERT_TRUE(Ended());
  // Leaves time for a late reply to the dropped login to raise the callback again.
  StepFrames(5);
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(Web().LoginState(), VelkoLoginEnum::OK);
  EXPECT_EQ(Web().ErrorCode(), -1);
  EXPECT_EQ(PlatformManager::PlatformInfo().ID(), "77");
  // The dropped request may still reach the server at any moment, so only the new flow's own order
  // is fixed: its login, then its account look-up.
  const std::vector<std::string> targets = server_.Targets();
  // The refused login, the new login and its look-up make three; the dropped request may add a
  // fourth.
  ASSERT_GE(targets.size(), 3u);
  // Index of the last target containing part, or -1. Counting i from size down to 1 and reading i
  // - 1 keeps the unsigned index from wrapping below zero.
  const auto last = [&targets](const char* part) {
    for (std::size_t i = targets.size(); i > 0; --i) {
      if (targets[i - 1].find(part) != std::string::npos) return static_cast<int>(i - 1);
    }
    return -1;
  };
  // The refused login also matches "username=rider&", hence the search from the end. With refused,
  // dropped, new login and look-up recorded in that order, login is 2 and account is 3.
  const int login = last("username=rider&");
  const int account = last("/web/get_info?");
  ASSERT_GE(login, 0);
  EXPECT_GT(account, login);
}

TEST_F(WebAccountTest, WithoutSettingsAFlowFailsAndSendsNothing) {
  WriteSettings(server_.Port(), /*withAsset=*/false);
  LogCapture log;
  Web().GetLogin("rider", "pa55word");
  // Raised without a single frame: missing settings are noticed before anything is sent.
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(Web().LoginState(), VelkoLoginEnum::Failed);
  StepFrames(5);
  EXPECT_THAT(server_.Targets(), ::testing::IsEmpty());
  EXPECT_THAT(log.Lines(), ::testing::Contains(HasSubstr("web account: no settings")));
}

TEST_F(WebAccountTest, TheClientEndsWithItsScene) {
  engine_.RegisterScene("Other", [](platform::Scene&) {});
  VelkoNetworkManager* first = VelkoNetworkManager::Instance();
  EXPECT_EQ(VelkoNetworkManager::Instance(), first);
  ASSERT_TRUE(engine_.LoadScene("Other"));
  // Lets the scene change and the removal of the old scene's objects go through.
  StepFrames(2);
  EXPECT_EQ(platform::FindObjectOfType<VelkoNetworkManager>(), nullptr);
  // The old client is gone, so first must not be dereferenced here; Instance has to supply a
  // client again.
  EXPECT_NE(VelkoNetworkManager::Instance(), nullptr);
}

}  // namespace
