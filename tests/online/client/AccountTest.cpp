// The connection, account linking, abandon, the store exchange and the server clock.
#include <memory>

#include "FakeManagers.h"
#include "ScriptedPeer.h"
#include "core/data/AccountInterfaces.h"
#include "online/client/IStorePurchaser.h"
#include "platform/storage/Preferences.h"

namespace {

// Stands in for the store by writing down the calls in order. It never calls back, so a test takes
// the store's next step itself by asking for the transaction.
class RecordingPurchaser : public IStorePurchaser {
 public:
  void BuyProductID(const std::string& productID, const std::string& payload) override {
    bought.push_back({productID, payload});
  }
  void ConfirmPendingPurchase(const std::string& productID) override { confirmed.push_back(productID); }

  // Product id first, then the payload the server issued for it.
  std::vector<std::pair<std::string, std::string>> bought;
  std::vector<std::string> confirmed;
};

// Tests of the client against a server whose replies are scripted: a request stays open until the
// test sends the matching Notify call, and AwaitCode then gives the code the client ended with.
// The saved sign-in is read straight from the preferences, so it shows what the next start would
// find.
class ClientAccountTest : public ScriptedPeer {
 protected:
  void SaveSignIn(const std::string& id, PlatformType platform) { Data().SetUserID(id, platform); }
  std::string SavedID() { return platform::Preferences::Shared().GetString("id"); }
  // The fallback of -1 keeps a platform that was never saved from being read as 0.
  int32_t SavedPlatform() { return platform::Preferences::Shared().GetInt("platform", -1); }
};

TEST_F(ClientAccountTest, ConnectsWithTheLowSixteenBitsOfThePort) {
  StartServer();
  // 65536 is one past the largest 16-bit value, so a port of 5000 would be passed as 70536 and
  // come back to 5000 once the higher bits are dropped.
  Network().ConnectedToServer(kProtocolText, "127.0.0.1", int32_t{server_.Port()} + 65536);
  // -1 means that the attempt is still running. It is read before any frame has passed, so the
  // result cannot have arrived yet; 0 then means connected and a positive value failed.
  EXPECT_EQ(Network().ConnectErrorType(), -1);
  ASSERT_TRUE(RunUntil([&] { return Network().ConnectErrorType() != -1; }));
  EXPECT_EQ(Network().ConnectErrorType(), 0);
}

TEST_F(ClientAccountTest, FailedConnectIsPositiveAndAVersionThatIsNoGuidFailsAtOnce) {
  StartServer();
  // The port is read while the server still runs, then used once nobody listens on it.
  const uint16_t port = server_.Port();
  server_.Stop();
  Network().ConnectedToServer(kProtocolText, "127.0.0.1", port);
  ASSERT_TRUE(RunUntil([&] { return Network().ConnectErrorType() != -1; }));
  EXPECT_GT(Network().ConnectErrorType(), 0);

  Network().ConnectedToServer("not a guid", "127.0.0.1", port);
  // No frames are run in between: the text is turned down within the call itself, before any
  // connection is tried.
  EXPECT_GT(Network().ConnectErrorType(), 0);
}

TEST_F(ClientAccountTest, LosingTheServerEndsThePendingRequestAndTellsTheScenes) {
  Connect();
  FakeLobbyManager* lobby = engine_.CreateGameObject("Lobby")->AddComponent<FakeLobbyManager>();
  Data().iServerData().SetLobbyObserver(lobby);
  // Makes sure the flag starts out false, so that the wait below proves a change.
  ASSERT_FALSE(Data().iServerData().IsLeaveServer());
  Network().OnRequestGetMails();  // never answered
  server_.CloseConnection(client_);
  ASSERT_TRUE(RunUntil([&] { return Data().iServerData().IsLeaveServer(); }));
  EXPECT_TRUE(Network().HasLeftServer());
  // A request in flight holds the code None, and whoever waits for it would wait for ever if
  // losing the server did not replace it.
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::UNKNOWN_ERR) << "no reply can come any more";
  // The observer is told exactly once, although both the connection and a request ended.
  EXPECT_EQ(lobby->serverRefreshes, 1);

  Network().OnRequestPayoutList();
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::UNKNOWN_ERR) << "a later request fails at once";
  // The lobby component belongs to the engine of this test, so the data must let go of it before
  // the test is over.
  Data().iServerData().ClearLobbyObserver();
}

TEST_F(ClientAccountTest, SigninThatLinksTheAccountMakesItTheSavedSignIn) {
  Connect();
  SaveSignIn("guest-1", PlatformType::Guest);
  Network().OnRequestSignin("google-7", PlatformType::Google);
  ASSERT_TRUE(RunUntil([&] { return !signins_.empty(); }));
  EXPECT_EQ(signins_[0], (std::vector<std::string>{"google-7", "1"}));

  // The last argument says whether the platform account already has a player of its own. With
  // false the guest is now linked to it, so the saved sign-in moves to the new id.
  serverProxy_.NotifySignin(client_, kReliable, 0, false);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  EXPECT_EQ(SavedID(), "google-7");
  EXPECT_EQ(SavedPlatform(), static_cast<int32_t>(PlatformType::Google));
  EXPECT_FALSE(Data().ISigninData_().Abandonable());
}

TEST_F(ClientAccountTest, SigninOfAnAccountThatHasItsOwnKeepsTheSavedSignIn) {
  Connect();
  SaveSignIn("guest-1", PlatformType::Guest);
  Network().OnRequestSignin("google-7", PlatformType::Google);
  // The reply can be sent without waiting for the request to arrive, because the client counts it
  // as pending from the moment OnRequestSignin returns.
  serverProxy_.NotifySignin(client_, kReliable, 0, true);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  // With true the guest stays saved and Abandonable is set, which leaves the choice of giving up
  // the guest to a later abandon request.
  EXPECT_EQ(SavedID(), "guest-1");
  EXPECT_EQ(SavedPlatform(), static_cast<int32_t>(PlatformType::Guest));
  EXPECT_TRUE(Data().ISigninData_().Abandonable());
}

TEST_F(ClientAccountTest, AbandonSavesThePlatformAccountDisconnectsAndReloadsTheTitle) {
  bool titleBuilt = false;
  engine_.RegisterScene("Title", [&titleBuilt](platform::Scene&) { titleBuilt = true; });
  Connect();
  SaveSignIn("guest-1", PlatformType::Guest);
  // The abandon reply carries only a code, so the account to save has to be taken from here.
  PlatformManager::PlatformInfo().SetData("velko-9", PlatformType::Velko);

  Network().OnRequestAbandon();
  serverProxy_.NotifyAbandon(client_, kReliable, 0);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  EXPECT_EQ(SavedID(), "velko-9");
  EXPECT_EQ(SavedPlatform(), static_cast<int32_t>(PlatformType::Velko));
  // Waits for both ends: the client has built the title, and the server has seen its peer leave.
  // Connecting again before that could mix up the old and the new connection.
  ASSERT_TRUE(RunUntil([&] { return titleBuilt && client_ == platform::net::kHostIDNone; }));
  EXPECT_EQ(engine_.ActiveScene()->Name(), "Title");

  // The title connects again through the same protocol objects.
  Network().ConnectedToServer(kProtocolText, "127.0.0.1", server_.Port());
  // The client's success is not enough, since the reply below needs the id that the server gives
  // to the new connection.
  ASSERT_TRUE(RunUntil([&] { return Network().ConnectErrorType() == 0 && client_ != 0; }));
  Network().OnRequestGetMails();
  serverProxy_.NotifyGetMails(client_, kReliable, 0, {});
  EXPECT_EQ(AwaitCode(), ErrorCode::OK);
}

TEST_F(ClientAccountTest, AbandonErrorKeepsTheSessionAndTheSavedSignIn) {
  Connect();
  SaveSignIn("guest-1", PlatformType::Guest);
  // Set up as in the successful case, so the error code of the reply is what makes the difference.
  PlatformManager::PlatformInfo().SetData("velko-9", PlatformType::Velko);
  Network().OnRequestAbandon();
  serverProxy_.NotifyAbandon(client_, kReliable, static_cast<int32_t>(ErrorCode::SQL_ERR));
  EXPECT_EQ(AwaitCode(), ErrorCode::SQL_ERR);
  EXPECT_EQ(SavedID(), "guest-1");
  // Messages still get through, so the failed abandon did not disconnect.
  ASSERT_TRUE(Flush());
}

TEST_F(ClientAccountTest, PayloadStartsThePurchaseAndTransactionConfirmsIt) {
  Connect();
  RecordingPurchaser purchaser;
  // The purchaser is a local variable handed over by address, so it is taken out again at the end
  // of the test.
  Network().SetStorePurchaser(&purchaser);

  Network().OnRequestPayload("dia_100");
  ASSERT_TRUE(RunUntilRequests(1));
  EXPECT_EQ(serverStub_.requests[0], C2S::Common::RequestPayload);
  serverProxy_.NotifyPayload(client_, kReliable, 0, "payload-xyz");
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  ASSERT_EQ(purchaser.bought.size(), 1u);
  // The reply holds the payload alone; the product id is the one the client remembered from its
  // request.
  EXPECT_EQ(purchaser.bought[0], (std::pair<std::string, std::string>{"dia_100", "payload-xyz"}));

  Network().OnRequestTransact("dia_100", "token-1");
  ASSERT_TRUE(RunUntil([&] { return !transacts_.empty(); }));
  // The client puts the app's package identifier in front of the product and token by itself.
  EXPECT_EQ(transacts_[0],
            (std::vector<std::string>{PlatformServices::App().PackageIdentifier(), "dia_100", "token-1"}));
  serverProxy_.NotifyTransact(client_, kReliable, 0, 100, 5);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  // The transaction reply names no product either, so the confirmed id again comes from the
  // request.
  EXPECT_EQ(purchaser.confirmed, std::vector<std::string>{"dia_100"});
  EXPECT_EQ(Data().IUserData_().Mileage(), 5);

  // A failed transaction confirms nothing.
  Network().OnRequestTransact("dia_100", "token-2");
  serverProxy_.NotifyTransact(client_, kReliable, static_cast<int32_t>(ErrorCode::INVALID_REPLY), 0, 0);
  EXPECT_EQ(AwaitCode(), ErrorCode::INVALID_REPLY);
  // The count is still the 1 of the first transaction. Confirming after an error would close a
  // purchase at the store that the server had not credited.
  EXPECT_EQ(purchaser.confirmed.size(), 1u);
  Network().SetStorePurchaser(nullptr);
}

TEST_F(ClientAccountTest, ServerTimeSetsTheClock) {
  Connect();
  Network().OnRequestGetServerTime();
  ASSERT_TRUE(RunUntilRequests(1));
  EXPECT_EQ(serverStub_.requests[0], C2S::Common::RequestGetServerTime);
  // 2030-01-01 00:00, well away from the device's clock.
  serverProxy_.NotifyGetServerTime(client_, kReliable, 47484.0);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  // The value counts days, so the tolerance of 0.01 is about 14 minutes: wide enough for the time
  // the test takes, far too narrow for the device's own clock to pass.
  EXPECT_NEAR(SystemTime::Now().ToOADate(), 47484.0, 0.01);
}

}  // namespace
