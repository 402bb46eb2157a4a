// The lobby's and the paddock's request wrappers: indicator, per-frame poll, runs and account linking.
#include <algorithm>

#include "FakeManagers.h"
#include "ScriptedPeer.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/MailInterfaces.h"
#include "core/data/MailSubscribers.h"
#include "online/client/LobbyNetworkManager.h"
#include "online/client/OnlineClientTypes.h"
#include "online/client/ReadyNetworkManager.h"
#include "online/client/RequestIndicator.h"
#include "online/signin/VelkoNetworkManager.h"
#include "platform/engine/Reflection.h"
#include "platform/services/AuthenticationService.h"
#include "platform/services/GoogleGamesService.h"
#include "platform/storage/Preferences.h"

namespace {

// Counts only list redraws, which is what the removal test asks about. The other overrides exist
// to satisfy the interface and do nothing.
class CountingMailPage : public platform::Component, public IMailPageSubscriber {
 public:
  void SetContents(int64_t, bool, const std::string&, int64_t, int64_t, int64_t) override {}
  void RefreshMailPage() override {}
  void RefreshList() override { ++lists; }
  void AddRemoveMailNumber(int64_t) override {}
  void RemoveRemoveMailNumber(int64_t) override {}
  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }
  int lists = 0;
};

// The payout counterpart of CountingMailPage, again counting only RefreshList.
class CountingPayoutPage : public platform::Component, public IPayoutPageSubscriber {
 public:
  void SetContents(int64_t, bool, const std::string&, int64_t) override {}
  void RefreshPayoutPage() override {}
  void RefreshList() override { ++lists; }
  void AddRemovePayoutNumber(int64_t) override {}
  void RemoveRemovePayoutNumber(int64_t) override {}
  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }
  int lists = 0;
};

// Mails differ only in their number, which is how the removal test tells the remaining ones apart.
Mail MakeMail(int64_t number) {
  Mail mail;
  mail.mailNo_ = number;
  mail.remainingAt_ = 80000.0;
  return mail;
}

// Adds to the scripted server the two wrappers under test, each on an object with a fake manager
// that collects the errors reported to it.
class ClientWrapperTest : public ScriptedPeer {
 protected:
  ClientWrapperTest() {
    // A plain object stands in for the bundle's template; shown, as a template may be saved.
    RequestIndicator::SetFactory(
        [](platform::Transform* parent) { return platform::CreateGameObject("Indicator", parent); });
  }
  // The factory is set through a static call and would outlast the fixture. This runs before the
  // base class destroys engine_.
  ~ClientWrapperTest() override { RequestIndicator::SetFactory(nullptr); }

  // The lobby manager and its wrapper on one object, as the lobby scene holds them.
  LobbyNetworkManager& MakeLobby() {
    // The manager goes on first, so it is already there when the wrapper is added. The engine
    // object owns both; lobbyManager_ only points at the fake.
    platform::GameObject* object = engine_.CreateGameObject("LobbyManager");
    lobbyManager_ = object->AddComponent<FakeLobbyManager>();
    return *object->AddComponent<LobbyNetworkManager>();
  }
  ReadyNetworkManager& MakeReady() {
    platform::GameObject* object = engine_.CreateGameObject("ReadyManager");
    readyManager_ = object->AddComponent<FakeReadyManager>();
    return *object->AddComponent<ReadyNetworkManager>();
  }

  // Counts over the whole test, since the list of requests is not cleared. The stub notes an ID
  // before its operation runs, so requests without a bound operation count too.
  std::size_t CountRequests(platform::net::RmiID id) const {
    return static_cast<std::size_t>(std::count(serverStub_.requests.begin(), serverStub_.requests.end(), id));
  }

  // Unplaced Win tickets on the given lanes, IDs from 1.
  void MakeTickets(std::initializer_list<int16_t> lanes) {
    // The empty list restarts the IDs. After MakeTickets({1, 2, 3}) the ticket with ID 1 is at
    // index 0.
    Data().SetUserBettingData({});
    for (const int16_t lane : lanes) Data().AddUserBettingData(BettingTypeEnum::WIN, lane, 0, 100);
  }
  // Takes a position in the list, not a ticket ID: with nothing removed, Placed(1) asks about the
  // ticket with ID 2.
  bool Placed(int32_t index) { return Data().GetUserBettingData(index)->IsBetting(); }

  // Both pointers stay null until MakeLobby or MakeReady has run, so a test must call the matching
  // one before reading errors.
  FakeLobbyManager* lobbyManager_ = nullptr;
  FakeReadyManager* readyManager_ = nullptr;
};

TEST_F(ClientWrapperTest, SingleRequestShowsTheIndicatorUntilTheAnswerAndReportsAnError) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  EXPECT_FALSE(lobby.IsIndicatorShown());

  lobby.OnLobbyRequestReceiveMail(5);
  EXPECT_TRUE(lobby.IsIndicatorShown());
  ASSERT_TRUE(RunUntilRequests(1));
  // Runs one more frame with the request delivered but unanswered, to show that the poll itself
  // does not end the wait.
  engine_.Step(1.0 / 60.0);
  EXPECT_TRUE(lobby.IsIndicatorShown());  // still waiting

  serverProxy_.NotifyReceiveMail(client_, kReliable, static_cast<int32_t>(ErrorCode::WAIT_MORE), 5);
  // The wrapper polls in its per-frame step, so the indicator goes away only while frames run.
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  EXPECT_EQ(lobbyManager_->errors, std::vector<ErrorCode>{ErrorCode::WAIT_MORE});

  lobby.OnLobbyRequestGetMails();
  serverProxy_.NotifyGetMails(client_, kReliable, 0, {});
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  // Still the one error from the first request: a successful answer adds none.
  EXPECT_EQ(lobbyManager_->errors.size(), 1u);
}

TEST_F(ClientWrapperTest, EnteringAStadiumEndsTheWaitOnTheFirstReplyAndLoadsThePaddockAfterBoth) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  // One call on the wrapper sends two requests, but the indicator and the scene load follow
  // different rules: the first reply ends the wait, while the load needs both.
  lobby.OnLobbyRequestGetStadium(3);
  ASSERT_TRUE(RunUntilRequests(2));
  EXPECT_EQ(serverStub_.requests, (std::vector<platform::net::RmiID>{C2S::Common::RequestGetStadium,
                                                                     C2S::Common::RequestSubscribeStadium}));
  Stadium stadium;
  stadium.stadiumNo_ = 3;
  serverProxy_.NotifyGetStadium(client_, kReliable, stadium);
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  EXPECT_EQ(LoadingInfo::SceneName(), "");

  // An empty betting list still counts as the second reply.
  serverProxy_.NotifyBettings(client_, kReliable, {});
  ASSERT_TRUE(RunUntil([&] { return LoadingInfo::SceneName() == "Ready"; }));
  EXPECT_TRUE(lobbyManager_->errors.empty());
}

TEST_F(ClientWrapperTest, RemovingMailsStopsAtTheFirstErrorAndRedrawsOnce) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  Data().SetMailData({MakeMail(1), MakeMail(2), MakeMail(3)});
  CountingMailPage* page = engine_.CreateGameObject("MailPage")->AddComponent<CountingMailPage>();
  Data().IMailDataList_().SetMailPageObserver(page);

  // The server answers from inside its handler and fails mail 2. The run is then: mail 1 removed,
  // mail 2 refused with SQL_ERR, mail 3 not sent.
  serverStub_.RequestRemoveMail = [this](platform::net::HostID, const platform::net::ReceiveContext&,
                                         int64_t number) {
    const int32_t error = number == 2 ? static_cast<int32_t>(ErrorCode::SQL_ERR) : 0;
    serverProxy_.NotifyRemoveMail(client_, kReliable, error, number);
    return true;
  };
  lobby.OnLobbyRequestRemoveMail({1, 2, 3});
  EXPECT_TRUE(lobby.IsIndicatorShown());
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  // Gives a wrongly sent third request time to reach the server before the count below.
  Flush();

  EXPECT_EQ(CountRequests(C2S::Common::RequestRemoveMail), 2u);
  EXPECT_EQ(lobbyManager_->errors, std::vector<ErrorCode>{ErrorCode::SQL_ERR});
  // One redraw for the run, not one for each mail.
  EXPECT_EQ(page->lists, 1);
  // Only mail 1 is gone. Mail 2, which failed, and mail 3, which was not tried, move up to indexes
  // 0 and 1.
  ASSERT_EQ(Data().MailListCount(), 2);
  EXPECT_EQ(Data().GetMailData(0)->MailNumber(), 2);
  EXPECT_EQ(Data().GetMailData(1)->MailNumber(), 3);
  // Unhooks the page while it still exists; its object goes away with engine_.
  Data().IMailDataList_().ClearMailObserver();
}

TEST_F(ClientWrapperTest, RemovingNoPayoutsRedrawsAtOnceAndRemovingAllSendsEach) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  CountingPayoutPage* page = engine_.CreateGameObject("PayoutPage")->AddComponent<CountingPayoutPage>();
  Data().IPayoutDataList_().SetPayoutPageObserver(page);

  // With nothing to remove there is no answer to wait for, so the redraw comes inside the call.
  // The checks below run without a single frame in between.
  lobby.OnLobbyRequestRemovePayout({});
  EXPECT_EQ(page->lists, 1);
  EXPECT_FALSE(lobby.IsIndicatorShown());

  serverStub_.RequestRemovePayout = [this](platform::net::HostID, const platform::net::ReceiveContext&,
                                           int64_t number) {
    serverProxy_.NotifyRemovePayout(client_, kReliable, 0, number);
    return true;
  };
  lobby.OnLobbyRequestRemovePayout({4, 5});
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  EXPECT_EQ(CountRequests(C2S::Common::RequestRemovePayout), 2u);
  // One redraw from the empty run and one for the run of two payouts.
  EXPECT_EQ(page->lists, 2);
  EXPECT_TRUE(lobbyManager_->errors.empty());
  Data().IPayoutDataList_().ClearPayoutObserver();
}

TEST_F(ClientWrapperTest, BetRunPlacesUnplacedTicketsInTurnAndStopsAtTheFirstError) {
  Connect();
  User user;
  // Enough for all four stakes of 100, so the NOT_ENOUGH_GOLD below comes from the scripted server
  // and not from the user's balance.
  user.gold_ = 10000;
  Data().SetUserData(user, 1, 1);
  ReadyNetworkManager& ready = MakeReady();
  MakeTickets({1, 2, 3, 4});
  Data().SetBettingData(1);  // the first is placed already

  // Replaces the fixture's handler, so it has to record the bets itself. It accepts every bet
  // except the one on lane 3.
  serverStub_.RequestBet = [this](platform::net::HostID, const platform::net::ReceiveContext&, int16_t,
                                  const Betting& betting) {
    bets_.push_back(betting);
    const int32_t error = betting.laneNos_[0] == 3 ? static_cast<int32_t>(ErrorCode::NOT_ENOUGH_GOLD) : 0;
    serverProxy_.NotifyBet(client_, kReliable, error);
    return true;
  };
  ready.OnReadyRequestBet(1);
  ready.OnReadyRequestBet(1);  // a second press while the run goes does nothing
  EXPECT_TRUE(ready.IsIndicatorShown());
  ASSERT_TRUE(RunUntil([&] { return !ready.IsBetting(); }));

  ASSERT_EQ(bets_.size(), 2u);  // lanes 2 and 3; lane 4 is never sent
  EXPECT_EQ(bets_[0].laneNos_, std::vector<int16_t>{2});
  EXPECT_EQ(bets_[1].laneNos_, std::vector<int16_t>{3});
  // These are list positions: index 1 holds lane 2, which was accepted, index 2 holds lane 3,
  // which was refused, and index 3 holds lane 4, which was not tried.
  EXPECT_TRUE(Placed(1));
  EXPECT_FALSE(Placed(2));
  EXPECT_FALSE(Placed(3));
  EXPECT_EQ(readyManager_->errors, std::vector<ErrorCode>{ErrorCode::NOT_ENOUGH_GOLD});
  EXPECT_FALSE(ready.IsIndicatorShown());
}

// Keeps the fixture's bet handler, which records without answering, so the test decides when each
// bet is settled and can change the list in between.
TEST_F(ClientWrapperTest, BetRunWalksTheTicketsOfItsStartAndSkipsRemovedOnes) {
  Connect();
  User user;
  user.gold_ = 10000;
  Data().SetUserData(user, 1, 1);
  ReadyNetworkManager& ready = MakeReady();
  MakeTickets({1, 2, 3});

  ready.OnReadyRequestBet(1);
  ASSERT_TRUE(RunUntil([&] { return bets_.size() == 1; }));
  // While the first bet is in flight: the second ticket is cancelled and a new one is added.
  Data().RemoveUserBetting(2);
  // The run took its tickets when it started, so this one on lane 9 is not part of it. From lanes
  // 1, 2 and 3 with the second ticket removed, only 1 and 3 are sent.
  Data().AddUserBettingData(BettingTypeEnum::WIN, 9, 0, 100);
  serverProxy_.NotifyBet(client_, kReliable, 0);
  ASSERT_TRUE(RunUntil([&] { return bets_.size() == 2; }));
  serverProxy_.NotifyBet(client_, kReliable, 0);
  ASSERT_TRUE(RunUntil([&] { return !ready.IsBetting(); }));
  // A stray bet on lane 9 would have arrived by the time the marker is back, and the count below
  // would show it.
  ASSERT_TRUE(Flush());
  ASSERT_EQ(bets_.size(), 2u);
  EXPECT_EQ(bets_[0].laneNos_, std::vector<int16_t>{1});
  EXPECT_EQ(bets_[1].laneNos_, std::vector<int16_t>{3});
  EXPECT_FALSE(ready.IsIndicatorShown());
}

TEST_F(ClientWrapperTest, BetRunWithEveryTicketPlacedSendsNothing) {
  Connect();
  User user;
  user.gold_ = 10000;
  Data().SetUserData(user, 1, 1);
  ReadyNetworkManager& ready = MakeReady();
  MakeTickets({1, 2});
  Data().SetBettingData(1);
  Data().SetBettingData(2);
  ready.OnReadyRequestBet(1);
  // A run with nothing to send must still come to its end, or the wrapper would count as betting
  // from then on and ignore later presses.
  ASSERT_TRUE(RunUntil([&] { return !ready.IsBetting(); }));
  EXPECT_FALSE(ready.IsIndicatorShown());
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(bets_.empty());
}

TEST_F(ClientWrapperTest, LeavingThePaddockUnsubscribesWithoutIndicatorOrWait) {
  Connect();
  ReadyNetworkManager& ready = MakeReady();
  ready.OnReadyRequestReplay(1);
  EXPECT_TRUE(ready.IsIndicatorShown());
  // A default Replay has no frames, so the client refuses it, and the wrapper reports that code
  // like any other error.
  serverProxy_.NotifyGetReplay(client_, kReliable, Replay{}, RepalyBettingData{});
  ASSERT_TRUE(RunUntil([&] { return !ready.IsIndicatorShown(); }));
  EXPECT_EQ(readyManager_->errors, std::vector<ErrorCode>{ErrorCode::REPLAY_REFUSED});

  // The replay request has ended and its indicator is hidden by now, so the check below speaks for
  // the unsubscribe call alone.
  ready.OnReadyRequestUnsubscribeStadium();
  EXPECT_FALSE(ready.IsIndicatorShown());
  ASSERT_TRUE(RunUntil([&] { return CountRequests(C2S::Common::RequestUnsubscribeStadium) == 1; }));
}

TEST_F(ClientWrapperTest, CancelledGoogleSignInHidesTheIndicatorAndSendsNothing) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  // No Google account on this machine: the sign-in ends as cancelled.
  lobby.OnLobbySignin(PlatformType::Google);
  EXPECT_TRUE(lobby.IsIndicatorShown());
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  // The indicator is hidden by the cancelled sign-in, not by a server reply. Only after the marker
  // has made its trip does an empty signins_ show that nothing was sent.
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(signins_.empty());
  // Goes back to a guest sign-in through the static PlatformManager, so that the test does not end
  // with Google chosen.
  PlatformManager::SignIn(PlatformType::Guest, nullptr);
}

TEST_F(ClientWrapperTest, GoogleSignInSendsTheAccountToTheGameServer) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  // The sign-in passes through two scripted services, Google Games for the token and then
  // authentication for the user ID. Both scripts must be in place before OnLobbySignin starts the
  // chain.
  platform::GoogleGamesProvider provider;
  provider.outcome = platform::ScriptedOutcome::Succeed;
  provider.idToken = "google-id-token";
  PlatformServices::GoogleGames().SetProvider(provider);
  platform::AuthScript auth;
  auth.outcome = platform::ScriptedOutcome::Succeed;
  auth.userId = "google-user-5";
  PlatformServices::Authentication().SetScript(auth);

  lobby.OnLobbySignin(PlatformType::Google);
  ASSERT_TRUE(RunUntil([&] { return !signins_.empty(); }));
  // The server gets the user ID from the authentication step, not the Google token. The "1" is the
  // platform number, which the fixture stores as text.
  EXPECT_EQ(signins_[0], (std::vector<std::string>{"google-user-5", "1"}));
  // The platform side is finished, but the wait goes on until the game server has answered too.
  EXPECT_TRUE(lobby.IsIndicatorShown());
  serverProxy_.NotifySignin(client_, kReliable, 0, false);
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  // After the server's success the account ID can be found in the preferences.
  EXPECT_EQ(platform::Preferences::Shared().GetString("id"), "google-user-5");
  PlatformManager::SignIn(PlatformType::Guest, nullptr);
}

TEST_F(ClientWrapperTest, WebAccountFormErrorShowsTheWebAccountErrorAndSendsNothing) {
  Connect();
  LobbyNetworkManager& lobby = MakeLobby();
  lobby.OnLobbySignin(PlatformType::Velko);
  EXPECT_TRUE(lobby.IsIndicatorShown());
  // The register form's own check fails: the passwords differ.
  VelkoNetworkManager::Instance()->GetRegister("rider01", "secret-one", "secret-two");
  ASSERT_TRUE(RunUntil([&] { return !lobby.IsIndicatorShown(); }));
  // Web account errors reach the manager through a list of their own, apart from the ErrorCode
  // values in `errors`.
  ASSERT_EQ(lobbyManager_->velkoErrors.size(), 1u);
  EXPECT_GT(lobbyManager_->velkoErrors[0], 0);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(signins_.empty());
}

TEST_F(ClientWrapperTest, WrappersAreRegisteredWithTheirIndicatorRoot) {
  platform::TypeRegistry& registry = platform::Types();
  RegisterOnlineClientTypes(registry);
  RegisterOnlineClientTypes(registry);  // again: no harm
  // Types and field are looked up by their names as text, so renaming a wrapper or _indicatorRoot
  // still compiles and shows up only here, at run time.
  for (const char* name : {"LobbyNetworkManager", "ReadyNetworkManager"}) {
    SCOPED_TRACE(name);
    const platform::TypeInfo* info = registry.Find(name);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("_indicatorRoot"), nullptr);
  }
}

}  // namespace
