/*
 * Plays the title from its first frame to the touch screen and beyond, through taps and typed text
 * against an in-process server, and checks the states passed, the panels shown, the messages and
 * what the server stored. Preferences and fixture switches are set before StartTitle; accounts and
 * scripted replies come right after it, since the server exists only then, and before the frames
 * that reach the logon. Note samples the machine inside the wait conditions, and later assertions
 * read what it gathered. Two parameterized suites vary the account's gaps and the request that
 * fails.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "core/data/GameDataManager.h"
#include "core/util/LoadingInfo.h"
#include "online/protocol/S2CCommon.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"
#include "tests/title/TitleFixture.h"

namespace {

// The table and localization bundles are left out because the fixture has already installed the
// shipped ones in the local folder.
const std::vector<ServedBundle> kTitleBundles = {{"commonui", 1}, {"gamescene", 1}};

// Adds a memory to the fixture: what Note has seen stays set until a test clears it, so a state or
// panel that has since gone can still be checked.
class TitleRoadTest : public TitleFixture {
 protected:
  // Runs to the touch screen, noting every state the machine passed through and the panels shown.
  void RunToTouchScreen() {
    // Needs a living title manager on each round, so it must not be used after the touch screen is
    // tapped. A failure ends this helper, not the test that called it.
    ASSERT_TRUE(RunUntil([&] {
      Note();
      return Manager()->CurrentState() == TitleStateEnum::TouchScreenState;
    })) << "stopped in state "
        << static_cast<int>(Manager()->CurrentState());
  }
  // Meant to be called once per frame from a wait condition. It sees the state between frames, so
  // a state counts as visited when the machine rests in it at the end of a frame.
  void Note() {
    visited.insert(Manager()->CurrentState());
    if (IsActive("Canvas/LoginButtons")) loginButtonsShown = true;
    if (IsActive("Canvas/Terms")) termsShown = true;
    if (IsActive("Canvas/NickName")) nickNameShown = true;
  }
  bool Visited(TitleStateEnum state) const { return visited.count(state) > 0; }

  std::set<TitleStateEnum> visited;
  bool loginButtonsShown = false;
  bool termsShown = false;
  bool nickNameShown = false;
};

TEST_F(TitleRoadTest, FirstStartAsksTermsAndNicknameThenHandsOffToTheLobby) {
  ServeBundles(kTitleBundles);
  StartTitle();
  ASSERT_TRUE(RunUntilState(TitleStateEnum::ChooseLoginState));
  // The state is reached first and its panel is checked a frame later; the same extra frame stands
  // before the panel checks below.
  Frame();
  EXPECT_TRUE(IsActive("Canvas/LoginButtons"));
  EXPECT_FALSE(IsActive("Canvas/LoginButtons/VelkoLogin")) << "the web-account button stays hidden";
  EXPECT_TRUE(platform::FileExists(Local() / "gamescene"));
  // The installed list must equal the served one byte for byte.
  EXPECT_EQ(platform::ReadTextFile(Local() / "AssetBundleVersion.csv"), ServedList());

  Tap("Canvas/LoginButtons/GuestLogin");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::TermsAgreeState));
  EXPECT_FALSE(IsActive("Canvas/LoginButtons"));
  // Kept for later: the account the server created is found by this id.
  const std::string id = platform::Preferences::Shared().GetString("id");
  EXPECT_FALSE(id.empty()) << "the sign-in is saved";
  Frame();
  ASSERT_TRUE(IsActive("Canvas/Terms"));
  Tap("Canvas/Terms/PrivacyPolicy");
  Tap("Canvas/Terms/TermsOfUse");
  // The addresses are recorded in the order of the taps, privacy first.
  EXPECT_EQ(PlatformServices::App().OpenedUrls(),
            (std::vector<std::string>{"http://127.0.0.1:17080/privacy", "http://127.0.0.1:17080/terms"}));
  Tap("Canvas/Terms/Agree");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::NickNameState));
  Frame();
  EXPECT_FALSE(IsActive("Canvas/Terms"));
  ASSERT_TRUE(IsActive("Canvas/NickName"));
  TypeInto("Canvas/NickName/Input", "Rider");
  Tap("Canvas/NickName/Ok");

  // Noting starts here, so the sign-in, terms and nickname states reached earlier are not in the
  // set.
  RunToTouchScreen();
  for (TitleStateEnum state :
       {TitleStateEnum::GameServerTimeState, TitleStateEnum::GameServerStadiumState,
        TitleStateEnum::GameServerPayoutState, TitleStateEnum::GameServerMailState,
        TitleStateEnum::GameServerFriendState, TitleStateEnum::GameServerFriendRequestState,
        TitleStateEnum::PurchaserState}) {
    EXPECT_TRUE(Visited(state)) << static_cast<int>(state);
  }
  // The name is checked on both ends: in the client's data here and in the server's account below.
  EXPECT_EQ(GameDataManager::Instance()->IUserData_().NickName(), "Rider");
  const Account* account = Server().Accounts().FindByLogin(PlatformType::Guest, id);
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(account->terms);
  EXPECT_EQ(account->nickname, "Rider");
  EXPECT_FALSE(IsActive("Canvas/NickName"));
  EXPECT_FALSE(IsActive("Canvas/TitleMessage")) << "the touch screen hides the status line";
  ASSERT_TRUE(IsActive("Canvas/TouchScreen"));

  Tap("Canvas/TouchScreen");
  // The tap already ran one frame; this second one lets the scene change finish. LoadingRoot comes
  // from the small Loading scene the fixture packs into gamescene, while Lobby is merely the name
  // handed on to it.
  Frame();
  EXPECT_EQ(LoadingInfo::AssetBundleName(), "gamescene");
  EXPECT_EQ(LoadingInfo::SceneName(), "Lobby");
  EXPECT_EQ(Manager(), nullptr) << "the title scene made way for Loading";
  EXPECT_NE(engine_->Find("LoadingRoot"), nullptr);
}

TEST_F(TitleRoadTest, SavedSignInGoesStraightToTheLogon) {
  ServeBundles(kTitleBundles);
  // A saved id is what makes the title skip the login buttons. The account seeded below has the
  // same id, agreed terms and a nickname, so nothing is left to ask.
  platform::Preferences::Shared().SetString("id", "saved-rider");
  platform::Preferences::Shared().SetInt("platform", 0);
  StartTitle();
  Server().SeedAccount("saved-rider", PlatformType::Guest, "Saved", 5000, 10, true);

  RunToTouchScreen();
  EXPECT_FALSE(loginButtonsShown);
  EXPECT_FALSE(termsShown);
  EXPECT_FALSE(nickNameShown);
  EXPECT_FALSE(Visited(TitleStateEnum::ChooseLoginState));
  EXPECT_TRUE(Visited(TitleStateEnum::GameServerLoginState));
  EXPECT_EQ(GameDataManager::Instance()->IUserData_().NickName(), "Saved");
}

TEST_F(TitleRoadTest, OutdatedClientOpensTheStoreAndQuits) {
  ServeBundles(kTitleBundles);
  StartTitle(kClientVersionCode + 1);
  // Quitting is just a request that the services record, so the test goes on and can still look at
  // the manager and the folder.
  ASSERT_TRUE(RunUntil([] { return PlatformServices::App().IsQuitRequested(); }));
  EXPECT_EQ(PlatformServices::App().OpenedUrls(), std::vector<std::string>{"http://127.0.0.1:17080/store"});
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState);
  EXPECT_FALSE(platform::FileExists(Local() / "AssetBundleVersion.csv")) << "no bundle is fetched";
}

TEST_F(TitleRoadTest, FailedConnectionOffersRetryWhichConnectsAgain) {
  ServeBundles(kTitleBundles);
  StartTitle(kClientVersionCode, false);
  // The second round shows that a retry which fails offers another retry. The server stays down
  // throughout.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TitleMessageBox"); }));
    EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Cannot connect to the server.");
    EXPECT_FALSE(IsActive("Canvas/TitleMessage"));
    // A few frames without input would reveal a machine that reconnects by itself.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState) << "the machine stands still";

    Tap("Canvas/TitleMessageBox/Panel/Retry");
    // Read straight after the tap's single frame, before the new attempt has failed; more frames
    // here could let the box come back.
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::GameServerConnectState) << "a new attempt";
    EXPECT_EQ(TextAt("Canvas/TitleMessage/Text"), "Connecting...");
  }
}

// The logon's answer decides which panels come: terms when not agreed (then the nickname in any case),
// the nickname alone when it is missing.
struct LogonCase {
  const char* name;
  bool terms;
  const char* nickname;
  // The last two fields are the expected outcome, the two above them the account as seeded. With
  // terms false and the nickname "Has", both panels are still expected.
  bool asksTerms;
  bool asksNickName;
};

class TitleLogonTest : public TitleRoadTest, public ::testing::WithParamInterface<LogonCase> {};

TEST_P(TitleLogonTest, AsksWhatTheAccountLacks) {
  const LogonCase& c = GetParam();
  ServeBundles(kTitleBundles);
  // No branch below taps a login button, so a title that ignored the saved id would stop at the
  // login choice and run into the time limit.
  platform::Preferences::Shared().SetString("id", "seeded");
  StartTitle();
  Server().SeedAccount("seeded", PlatformType::Guest, c.nickname, 5000, 10, c.terms);
  // The condition also plays the user. Tap and TypeInto run frames of their own, so the state is
  // read again after them instead of being kept in a variable.
  ASSERT_TRUE(RunUntil([&] {
    Note();
    // State and panel are both required, because the state can be reached a frame before its panel
    // is there to tap.
    if (Manager()->CurrentState() == TitleStateEnum::TermsAgreeState && IsActive("Canvas/Terms"))
      Tap("Canvas/Terms/Agree");
    if (Manager()->CurrentState() == TitleStateEnum::NickNameState && IsActive("Canvas/NickName")) {
      TypeInto("Canvas/NickName/Input", "Newname");
      Tap("Canvas/NickName/Ok");
    }
    return Manager()->CurrentState() == TitleStateEnum::TouchScreenState;
  }));
  EXPECT_EQ(Visited(TitleStateEnum::TermsAgreeState), c.asksTerms);
  // The panel's state and the state that sends the answer go together: a panel not asked for must
  // not lead to its request either.
  EXPECT_EQ(Visited(TitleStateEnum::GameServerTermsAgreeState), c.asksTerms);
  EXPECT_EQ(Visited(TitleStateEnum::NickNameState), c.asksNickName);
  EXPECT_EQ(Visited(TitleStateEnum::GameServerNickNameState), c.asksNickName);
}

// The first field becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Accounts, TitleLogonTest,
                         ::testing::Values(LogonCase{"AgreedWithoutNickname", true, "", false, true},
                                           LogonCase{"NotAgreedWithNickname", false, "Has", true, true},
                                           LogonCase{"Complete", true, "Has", false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TitleRoadTest, RefusedNicknameShowsTheErrorAndThePanelAgain) {
  ServeBundles(kTitleBundles);
  platform::Preferences::Shared().SetString("id", "seeded");
  StartTitle();
  Server().SeedAccount("seeded", PlatformType::Guest, "", 5000, 10, true);
  // The rule covers one reply: the first nickname request is refused with error 100 and the next
  // is answered normally.
  Server().Script().Set("RequestSetNickname", ReplyRule{.error = 100, .remaining = 1});
  ASSERT_TRUE(RunUntilState(TitleStateEnum::NickNameState));
  Frame();
  TypeInto("Canvas/NickName/Input", "Taken");
  Tap("Canvas/NickName/Ok");
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"); }));
  // The machine returns to the nickname by itself after the error, without the retry box.
  ASSERT_TRUE(RunUntilState(TitleStateEnum::NickNameState));
  EXPECT_TRUE(IsActive("Canvas/NickName"));
  EXPECT_FALSE(Manager()->Info().IsNickName());
  // The error box takes the taps while it shows, so it is closed before the panel beneath is used.
  // Nothing is typed again before the second Ok.
  Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
  Tap("Canvas/NickName/Ok");
  RunToTouchScreen();
}

// A failed logon or data request shows its error once and offers retry, which asks again.
struct FailedRequest {
  const char* request;
  // The state that sends the request; the test expects the machine to have passed through it
  // before stopping.
  TitleStateEnum state;
};

class TitleFailedRequestTest : public TitleRoadTest, public ::testing::WithParamInterface<FailedRequest> {};

TEST_P(TitleFailedRequestTest, ShowsTheErrorOnceAndRetries) {
  const FailedRequest& c = GetParam();
  ServeBundles(kTitleBundles);
  platform::Preferences::Shared().SetString("id", "retry-rider");
  StartTitle();
  Server().SeedAccount("retry-rider", PlatformType::Guest, "Retry", 5000, 10, true);
  // One failure is enough: the retry must find the server answering normally to reach the touch
  // screen.
  Server().Script().Set(c.request, ReplyRule{.error = 4, .remaining = 1});
  ASSERT_TRUE(RunUntil([&] {
    Note();
    return IsActive("Canvas/TitleMessageBox");
  }));
  // By the time the box shows, the machine has moved on to EndTitleState, so the failing state can
  // be proved only from what Note gathered.
  EXPECT_TRUE(Visited(c.state));
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState);
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Your data could not be loaded.");
  ASSERT_TRUE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
  Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
  // Ten more frames give a repeated error the chance to reopen the box.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox")) << "the error is not shown again";
  EXPECT_TRUE(IsActive("Canvas/TitleMessageBox"));

  Tap("Canvas/TitleMessageBox/Panel/Retry");
  EXPECT_FALSE(IsActive("Canvas/TitleMessageBox"));
  RunToTouchScreen();
}

// A settings number beyond a double is an error naming the file and line, and the title still starts.
TEST_F(TitleRoadTest, ASettingOutOfRangeIsAClearErrorAndTheTitleStillStarts) {
  std::vector<std::string> log;
  std::mutex logMutex;
  // Lines may arrive from other threads, hence the lock. The sink holds references to this test's
  // locals, so it is removed below, before the lines are read without the lock.
  platform::SetLogSink([&](platform::LogLevel, std::string_view line) {
    const std::lock_guard<std::mutex> lock(logMutex);
    log.emplace_back(line);
  });
  ServeBundles(kTitleBundles);
  editResources_ = [](const std::filesystem::path& resources) {
    platform::WriteTextFileAtomically(
        resources / "ServerDataAsset.asset.json",
        "{\"type\": \"ServerDataAsset\",\n \"fields\": {\"IP\": \"127.0.0.1\",\n"
        "  \"Port\": 1e400}}\n");
  };
  StartTitle();
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TitleMessageBox"); }));
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Cannot connect to the server.");
  platform::SetLogSink({});
  bool named = false;
  for (const std::string& line : log)
    named = named ||
            (line.find("ServerDataAsset.asset.json:3: number overflow parsing '1e400'") != std::string::npos);
  EXPECT_TRUE(named) << "the log names the file and line";
}

// A table bundle that does not load is not carried on with empty tables: the error, then a retry that
// downloads it again.
TEST_F(TitleRoadTest, ABrokenTableBundleShowsTheErrorAndRetryDownloadsItAgain) {
  ServeBundles({{"commonui", 1}, {"gamescene", 1}, {"table", 2}});  // a "table" without a table in it
  StartTitle();
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(RunUntil([&] {
      Note();
      return IsActive("Canvas/TitleMessageBox");
    }));
    // The set is emptied at the end of each round, so the second round must reach this state anew;
    // otherwise the first visit would satisfy it.
    EXPECT_TRUE(Visited(TitleStateEnum::StartTitleState));
    EXPECT_FALSE(Visited(TitleStateEnum::ChooseLoginState));
    EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"),
              "Could not download the game data or finish the sign-in. Please try again.");
    ASSERT_TRUE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
    EXPECT_FALSE(platform::FileExists(Local() / "table")) << "the broken copy is discarded";
    Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
    Tap("Canvas/TitleMessageBox/Panel/Retry");
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::DownloadAssetBundleState);
    // The file was just shown to be gone, so its presence now can come only from a new download.
    ASSERT_TRUE(RunUntil([&] { return platform::FileExists(Local() / "table"); })) << "fetched again";
    visited.clear();
  }
}

// A stadium-state reply that arrives malformed ends that request with an error, like the others.
TEST_F(TitleRoadTest, AMalformedStadiumStatesReplyShowsTheErrorAndRetryAsksAgain) {
  ServeBundles(kTitleBundles);
  platform::Preferences::Shared().SetString("id", "retry-rider");
  // The relay must be in place before the client connects, as StartTitle writes its port into the
  // settings.
  throughProxy_ = true;
  StartTitle();
  Server().SeedAccount("retry-rider", PlatformType::Guest, "Retry", 5000, 10, true);
  // Armed after the start but before any frame that could bring this reply, so the first stadium
  // reply is the one damaged.
  proxy_->MalformNextMessage(S2C::Common::NotifyGetStadiumStates);
  ASSERT_TRUE(RunUntil([&] {
    Note();
    return IsActive("Canvas/TitleMessageBox");
  })) << static_cast<int>(Manager()->CurrentState())
      << " malformed " << proxy_->MalformedOne();
  // Confirms that the relay really damaged a message, so the error below is not credited to some
  // other failure.
  EXPECT_TRUE(proxy_->MalformedOne()) << static_cast<int>(Manager()->CurrentState());
  EXPECT_FALSE(Visited(TitleStateEnum::GameServerPayoutState)) << "stopped at the stadium states";
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Your data could not be loaded.");
  ASSERT_TRUE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
  Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
  Tap("Canvas/TitleMessageBox/Panel/Retry");
  // The retry resumes at the request that failed instead of starting over with the connection.
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::GameServerStadiumState);
  RunToTouchScreen();
}

// The stadium request is absent from this list because its failure is tested above, through the
// relay. The request text serves both as the scripted name and as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Requests, TitleFailedRequestTest,
    ::testing::Values(FailedRequest{"RequestLogon", TitleStateEnum::GameServerLoginState},
                      FailedRequest{"RequestPayoutList", TitleStateEnum::GameServerPayoutState},
                      FailedRequest{"RequestGetMails", TitleStateEnum::GameServerMailState},
                      FailedRequest{"RequestFriendList", TitleStateEnum::GameServerFriendState},
                      FailedRequest{"RequestFriendRequestList",
                                    TitleStateEnum::GameServerFriendRequestState}),
    [](const auto& test) { return std::string(test.param.request); });

}  // namespace
