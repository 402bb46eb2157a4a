/*
 * Implements the client and the harness the protocol tests run on. A TestClient registers a
 * handler for each notification it follows, and every handler adds its id to order and stores the
 * arguments in fields the tests read. The Harness owns the server and the clients, and its
 * PumpUntil is what moves messages between them, so waiting always means pumping. LogOn builds on
 * this: it adds a client, waits for the join, sends the logon and waits for the reply.
 */
#include "TestClient.h"

#include <thread>

#include "online/protocol/S2CCommon.h"

using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::RmiID;

// Fills the id with the rising bytes 0x40, 0x41, 0x42 and so on. Server settings and Connect both
// take it from here, so the two sides agree on the protocol version.
platform::net::Guid TestProtocol() {
  platform::net::Guid guid;
  for (std::size_t i = 0; i < guid.bytes.size(); ++i) guid.bytes[i] = static_cast<uint8_t>(0x40 + i);
  return guid;
}

DevServerSettings TestSettings() {
  DevServerSettings settings;
  settings.protocol = TestProtocol();
  // Long stages: tests move the stadiums themselves unless they want the clock to.
  settings.stages = {3600.0, 3600.0, 3600.0};
  // Counted in seconds, so this is 50 milliseconds. Tests that wait for pushed odds need not sit
  // through a longer interval.
  settings.oddsPushSeconds = 0.05;
  return settings;
}

// Sets up everything before Connect is called. The callbacks keep the address of this object, so
// it must not be moved or copied afterwards; the harness holds it by pointer for that reason.
TestClient::TestClient() {
  client_.OnJoinServerComplete = [this](const platform::net::ErrorInfo& info) {
    // A failed join leaves this false, so whoever waits for the join runs into the time limit.
    joined_ = info.type == platform::net::ErrorType::Ok;
  };
  client_.OnLeaveServer = [this](const platform::net::ErrorInfo&) { left_ = true; };
  client_.AttachStub(stub_);
  client_.AttachProxy(proxy_);
  Bind();
}

// Connects over the loopback address. The outcome of the join arrives later through
// OnJoinServerComplete, so a caller has to pump before sending requests.
bool TestClient::Connect(uint16_t port) {
  platform::net::ConnectionParams params;
  params.protocolVersion = TestProtocol();
  params.serverIP = "127.0.0.1";
  params.serverPort = port;
  return client_.Connect(params);
}

// Counts the entries since order was last cleared, not since the client was created.
int TestClient::Count(RmiID id) const {
  int n = 0;
  for (RmiID got : order) n += got == id ? 1 : 0;
  return n;
}

// Replies overwrite their fields, with the values of a refusal too, while pushes are appended so
// that tests can look at their history. A new notification must also call note, or Count and every
// wait built on it will miss it.
void TestClient::Bind() {
  // Handlers copy this small lambda, which carries its own pointer to the client. That is why
  // those that only note an id get by without capturing this.
  auto note = [this](RmiID id) { order.push_back(id); };
  using C = S2C::Common;
  stub_.NotifyGetServerTime = [=, this](HostID, const ReceiveContext&, double time) {
    note(C::NotifyGetServerTime);
    serverTime = time;
    return true;
  };
  stub_.NotifyCheckVersion = [=, this](HostID, const ReceiveContext&, bool current) {
    note(C::NotifyCheckVersion);
    currentVersion = current;
    return true;
  };
  stub_.NotifyLogon = [=, this](HostID, const ReceiveContext&, int32_t e, const User& u, int64_t no,
                                int8_t face) {
    note(C::NotifyLogon);
    error[C::NotifyLogon] = e;
    user = u;
    userNo = no;
    faceIndex = face;
    // Copied out of the user because later shop and recharge replies update these same fields.
    // Bets and received mails do not, so after those only the server's account shows the true
    // balance.
    gold = u.gold_;
    dia = u.dia_;
    mileage = u.mileage_;
    return true;
  };
  // Makes a handler for one id. The inner lambda copies id and note, since it is called long after
  // this call has returned.
  auto errorOnly = [=, this](RmiID id) {
    return [=, this](HostID, const ReceiveContext&, int32_t e) {
      note(id);
      error[id] = e;
      return true;
    };
  };
  stub_.NotifyAgreeTerms = errorOnly(C::NotifyAgreeTerms);
  stub_.NotifySetNickname = errorOnly(C::NotifySetNickname);
  stub_.NotifyAbandon = errorOnly(C::NotifyAbandon);
  stub_.NotifyBet = errorOnly(C::NotifyBet);
  stub_.NotifyReceiveAllMails = errorOnly(C::NotifyReceiveAllMails);
  stub_.NotifyReceiveAllPayout = errorOnly(C::NotifyReceiveAllPayout);
  stub_.NotifyFriendRequest = errorOnly(C::NotifyFriendRequest);
  // Like errorOnly for replies that also carry a number, which is ignored; tests compare only the
  // code.
  auto errorAndNumber = [=, this](RmiID id) {
    return [=, this](HostID, const ReceiveContext&, int32_t e, int64_t) {
      note(id);
      error[id] = e;
      return true;
    };
  };
  stub_.NotifyReceiveMail = errorAndNumber(C::NotifyReceiveMail);
  stub_.NotifyRemoveMail = errorAndNumber(C::NotifyRemoveMail);
  stub_.NotifyReceivePayout = errorAndNumber(C::NotifyReceivePayout);
  stub_.NotifyRemovePayout = errorAndNumber(C::NotifyRemovePayout);
  stub_.NotifyFriendDelete = errorAndNumber(C::NotifyFriendDelete);
  stub_.NotifyFriendRequestDelete = errorAndNumber(C::NotifyFriendRequestDelete);
  stub_.NotifySignin = [=, this](HostID, const ReceiveContext&, int32_t e, bool a) {
    note(C::NotifySignin);
    error[C::NotifySignin] = e;
    abandonable = a;
    return true;
  };
  stub_.NotifyGetStadiumStates = [=, this](HostID, const ReceiveContext&,
                                           const platform::OrderedMap<int16_t, StadiumState>& s) {
    note(C::NotifyGetStadiumStates);
    states = s;
    return true;
  };
  stub_.NotifyGetStadium = [=, this](HostID, const ReceiveContext&, const Stadium& s) {
    note(C::NotifyGetStadium);
    stadium = s;
    return true;
  };
  stub_.NotifyGetReplay = [=, this](HostID, const ReceiveContext&, const Replay& r,
                                    const RepalyBettingData& b) {
    note(C::NotifyGetReplay);
    replay = r;
    replayBetting = b;
    return true;
  };
  stub_.NotifySubscribeStadium = [=](HostID, const ReceiveContext&) {
    note(C::NotifySubscribeStadium);
    return true;
  };
  stub_.NotifyUnsubscribeStadium = [=](HostID, const ReceiveContext&) {
    note(C::NotifyUnsubscribeStadium);
    return true;
  };
  stub_.NotifyAccounts = [=, this](HostID, const ReceiveContext&, const WinAccountMap& w,
                                   const ShowAccountMap&, const QuinellaAccountMap& q,
                                   const ExactaAccountMap&) {
    // Only the Win and Quinella accounts are kept. The other two parameters are unnamed because no
    // test looks at them.
    note(C::NotifyAccounts);
    winAccounts = w;
    quinellaAccounts = q;
    return true;
  };
  stub_.NotifyBettings = [=, this](HostID, const ReceiveContext&, const std::vector<Betting>& b) {
    note(C::NotifyBettings);
    bettings = b;
    return true;
  };
  stub_.NotifyStadiumState = [=, this](HostID, const ReceiveContext&, int16_t no, const StadiumState& s) {
    note(C::NotifyStadiumState);
    // Pushes of all stadiums go into one list, each with its number, so a reader has to filter by
    // the first member.
    statePushes.emplace_back(no, s);
    return true;
  };
  stub_.NotifyFinishRacing = [=, this](HostID, const ReceiveContext&, int16_t,
                                       const std::vector<int16_t>& r) {
    note(C::NotifyFinishRacing);
    finishRanking = r;
    return true;
  };
  stub_.NotifyAddMail = [=, this](HostID, const ReceiveContext&, const Mail& m) {
    note(C::NotifyAddMail);
    // Kept apart from mails, which holds the last full list asked for.
    addedMails.push_back(m);
    return true;
  };
  stub_.NotifyGetMails = [=, this](HostID, const ReceiveContext&, int32_t e, const std::vector<Mail>& m) {
    note(C::NotifyGetMails);
    error[C::NotifyGetMails] = e;
    mails = m;
    return true;
  };
  stub_.NotifyBuyProduct = [=, this](HostID, const ReceiveContext&, int32_t e, int32_t, int32_t d, int64_t g,
                                     int32_t m) {
    note(C::NotifyBuyProduct);
    error[C::NotifyBuyProduct] = e;
    // Balances are stored whatever the error code says, which lets tests check that a refusal
    // changed nothing.
    dia = d;
    gold = g;
    mileage = m;
    return true;
  };
  stub_.NotifyRechargeCoinPeriodically = [=, this](HostID, const ReceiveContext&, int32_t e, int64_t g,
                                                   double next) {
    note(C::NotifyRechargeCoinPeriodically);
    error[C::NotifyRechargeCoinPeriodically] = e;
    gold = g;
    nextRecharge = next;
    return true;
  };
  stub_.NotifyPayload = [=, this](HostID, const ReceiveContext&, int32_t e, const std::string& p) {
    note(C::NotifyPayload);
    error[C::NotifyPayload] = e;
    payload = p;
    return true;
  };
  stub_.NotifyTransact = [=, this](HostID, const ReceiveContext&, int32_t e, int32_t d, int32_t m) {
    note(C::NotifyTransact);
    error[C::NotifyTransact] = e;
    dia = d;
    mileage = m;
    return true;
  };
  stub_.NotifyPayoutList = [=, this](HostID, const ReceiveContext&, int32_t e, const std::vector<PayOut>& p) {
    note(C::NotifyPayoutList);
    error[C::NotifyPayoutList] = e;
    payouts = p;
    return true;
  };
  stub_.NotifyAddPayout = [=, this](HostID, const ReceiveContext&, const PayOut& p) {
    note(C::NotifyAddPayout);
    addedPayouts.push_back(p);
    return true;
  };
  stub_.NotifySystemChecking = [=](HostID, const ReceiveContext&) {
    note(C::NotifySystemChecking);
    return true;
  };
  auto friendList = [=, this](RmiID id, std::vector<FriendInfomation>& into) {
    // The target must be captured by reference: the default copy would fill a private vector and
    // leave the member empty. The reference stays good because the members live as long as the
    // stub that holds the handler.
    return [=, this, &into](HostID, const ReceiveContext&, int32_t e,
                            const std::vector<FriendInfomation>& list) {
      note(id);
      error[id] = e;
      into = list;
      return true;
    };
  };
  stub_.NotifyFriendList = friendList(C::NotifyFriendList, friends);
  stub_.NotifyFriendRequestList = friendList(C::NotifyFriendRequestList, friendRequests);
  stub_.NotifyFriendRequestAccept = [=, this](HostID, const ReceiveContext&, int32_t e, bool online) {
    note(C::NotifyFriendRequestAccept);
    error[C::NotifyFriendRequestAccept] = e;
    friendOnline = online;
    return true;
  };
  stub_.NotifySearchFriend = [=, this](HostID, const ReceiveContext&, int32_t e,
                                       const FriendInfomation& info) {
    note(C::NotifySearchFriend);
    error[C::NotifySearchFriend] = e;
    searched = info;
    return true;
  };
  // Serves friends and requesters alike; each change is appended as a pair of user number and
  // on-line flag.
  auto onlineChange = [=](RmiID id, std::vector<std::pair<int64_t, bool>>& into) {
    return [=, &into](HostID, const ReceiveContext&, int64_t no, bool online) {
      note(id);
      into.emplace_back(no, online);
      return true;
    };
  };
  stub_.NotifyFriendChangeOnLine = onlineChange(C::NotifyFriendChangeOnLine, onlineChanges);
  stub_.NotifyFriendReqChangeOnLine = onlineChange(C::NotifyFriendReqChangeOnLine, requesterOnlineChanges);
  auto alert = [=](RmiID id, std::vector<FriendInfomation>& into) {
    return [=, &into](HostID, const ReceiveContext&, const FriendInfomation& info) {
      note(id);
      into.push_back(info);
      return true;
    };
  };
  stub_.NotifyFriendRequestAlert = alert(C::NotifyFriendRequestAlert, requestAlerts);
  stub_.NotifyFriendAcceptAlert = alert(C::NotifyFriendAcceptAlert, acceptAlerts);
  stub_.NotifyFriendDeleteAlert = [=, this](HostID, const ReceiveContext&, int64_t no) {
    note(C::NotifyFriendDeleteAlert);
    deleteAlerts.push_back(no);
    return true;
  };
  // The own detail and a friend's detail share one field, so the later reply replaces the earlier.
  auto detailed = [=, this](RmiID id) {
    return [=, this](HostID, const ReceiveContext&, int32_t e, const FriendDetail& d) {
      note(id);
      error[id] = e;
      detail = d;
      return true;
    };
  };
  stub_.NotifyFriendDetail = detailed(C::NotifyFriendDetail);
  stub_.NotifyMyDetail = detailed(C::NotifyMyDetail);
  stub_.NotifySetFace = [=, this](HostID, const ReceiveContext&, int32_t e, int8_t face) {
    note(C::NotifySetFace);
    error[C::NotifySetFace] = e;
    faceIndex = face;
    return true;
  };
}

// A constructor cannot return the failure, so it throws, and GoogleTest reports the exception as a
// failed test.
Harness::Harness(DevServerSettings settings) : server(std::move(settings)) {
  std::string error;
  if (!server.Start(error)) throw std::runtime_error("devserver: " + error);
}

TestClient& Harness::AddClient() {
  // Clients are held by pointer, so references handed out earlier stay valid when the vector
  // grows. The result of Connect is not looked at here; a failure shows up as a missing join.
  clients.push_back(std::make_unique<TestClient>());
  clients.back()->Connect(server.Port());
  return *clients.back();
}

// Pumps the server and then every client, round after round, and checks the condition after each
// round. It returns false once the limit has passed, and with a limit of zero it never evaluates
// the condition. Time is real time here, even when the server runs on a clock set by the test.
bool Harness::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    server.Pump(std::chrono::milliseconds(1));
    for (auto& client : clients) client->Pump();
    if (done()) return true;
  }
  return false;
}

// Each call adds a new client, so using an id twice gives two connections to one account. It waits
// for the logon reply but does not look at its error code. Failures throw, because ASSERT macros
// cannot be used in a function that returns a value.
TestClient& Harness::LogOn(const std::string& id, PlatformType platform) {
  TestClient& client = AddClient();
  if (!PumpUntil([&] { return client.Joined(); })) throw std::runtime_error("no join");
  client.Send().RequestLogon(TestClient::kServer, platform::net::SendOption::Reliable, id,
                             static_cast<int16_t>(platform));
  if (!PumpUntil([&] { return client.Count(S2C::Common::NotifyLogon) > 0; }))
    throw std::runtime_error("no logon");
  return client;
}
