#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "online/protocol/C2SProxy.h"
#include "online/protocol/S2CStub.h"
#include "platform/net/Client.h"

// A protocol-level player: sends requests through the generated sender and keeps what every
// notification carried.
class TestClient {
 public:
  TestClient();
  bool Connect(uint16_t port);
  void Pump() { client_.Pump(); }
  bool Joined() const { return joined_; }
  bool Left() const { return left_; }
  C2S::Proxy& Send() { return proxy_; }
  static constexpr platform::net::HostID kServer = platform::net::kHostIDServer;

  // Every notification's ID in arrival order, and how many of each came.
  std::vector<platform::net::RmiID> order;
  int Count(platform::net::RmiID id) const;
  std::map<platform::net::RmiID, int32_t> error;  // last error per notification that carries one

  double serverTime = 0.0;
  bool currentVersion = false;
  User user;
  int64_t userNo = 0;
  int8_t faceIndex = 0;
  bool abandonable = false;
  platform::OrderedMap<int16_t, StadiumState> states;
  Stadium stadium;
  Replay replay;
  RepalyBettingData replayBetting;
  WinAccountMap winAccounts;
  QuinellaAccountMap quinellaAccounts;
  std::vector<Betting> bettings;
  std::vector<std::pair<int16_t, StadiumState>> statePushes;
  std::vector<int16_t> finishRanking;
  std::vector<Mail> mails, addedMails;
  std::vector<PayOut> payouts, addedPayouts;
  int32_t dia = 0, mileage = 0;
  int64_t gold = 0;
  double nextRecharge = 0.0;
  std::string payload;
  std::vector<FriendInfomation> friends, friendRequests;
  FriendInfomation searched;
  bool friendOnline = false;
  FriendDetail detail;
  std::vector<FriendInfomation> requestAlerts, acceptAlerts;
  std::vector<int64_t> deleteAlerts;
  std::vector<std::pair<int64_t, bool>> onlineChanges, requesterOnlineChanges;

 private:
  void Bind();
  platform::net::Client client_;
  S2C::Stub stub_;
  C2S::Proxy proxy_;
  bool joined_ = false;
  bool left_ = false;
};

// The server and its players, pumped together on one thread.
struct Harness {
  explicit Harness(DevServerSettings settings);
  TestClient& AddClient();
  // Pumps until `done` holds or the time is up; answers whether it held.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Connects, logs on and waits for the logon reply.
  TestClient& LogOn(const std::string& id, PlatformType platform = PlatformType::Guest);

  DevServer server;
  std::vector<std::unique_ptr<TestClient>> clients;
};

platform::net::Guid TestProtocol();
DevServerSettings TestSettings();
