#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TrackLine.h"
#include "devserver/Accounts.h"
#include "devserver/Economy.h"
#include "devserver/Friends.h"
#include "devserver/GameTables.h"
#include "devserver/ScriptRules.h"
#include "devserver/StadiumSchedule.h"
#include "online/protocol/C2SStub.h"
#include "online/protocol/S2CProxy.h"
#include "platform/net/Server.h"
#include "platform/text/DateTime.h"

struct DevServerSettings {
  platform::net::Guid protocol;
  std::string address = "127.0.0.1";
  uint16_t port = 0;                     // 0: any free port
  std::size_t maxClients = 4096;         // players connected at once; more are refused (and logged)
  platform::net::TlsServerSettings tls;  // TLS on the game link when enabled
  GameTables tables = DefaultTables();
  // Key points per track number; a track without them gets an oval of its table length.
  std::map<int16_t, std::vector<TrackPointInfo>> tracks;
  StageDurations stages;
  int16_t entrantCount = 8;
  uint64_t seed = 1;
  int32_t simulatedBettors = 80;  // other players' tickets seeded into each race's pools; 0: none
  AccountRules accounts;
  FriendLimits friends;
  RechargeRules recharge;
  int32_t versionCode = 1;                    // the oldest client version accepted
  double oddsPushSeconds = 0.5;               // odds go to a stadium's subscribers at most this often
  double mailIntervalSeconds = 0.0;           // a gift mail to every player on line this often; 0: none
  std::filesystem::path replayFolder;         // each race run is written to <folder>/Replay/<track>.json
  std::function<platform::DateTime()> clock;  // empty: the local clock
};

// The development game server: every request answered with its own notification, in order, and the
// unasked pushes (stadium states, odds, mails, payouts, friend alerts and on-line changes). State is in
// memory only. One thread: everything happens inside Pump.
class DevServer {
 public:
  explicit DevServer(DevServerSettings settings);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  bool Start(std::string& error);
  void Stop();
  uint16_t Port() const { return server_.Port(); }
  // Network work (waiting up to `wait`), then the schedules, the pushes and the due replies.
  void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds{0});

  // The in-process API for tests and the command file.
  ScriptRules& Script() { return script_; }
  // The bound request stub, for feeding it bodies as if they came over the wire (the fuzz target).
  C2S::Stub& RequestStub() { return stub_; }
  AccountBook& Accounts() { return accounts_; }
  StoreLedger& Store() { return store_; }
  // The tables the server runs on; the track rows' lengths are measured on the lines it races on.
  const GameTables& Tables() const { return settings_.tables; }
  StadiumSchedule* Stadium(int16_t stadiumNo);
  std::size_t StadiumCount() const { return stadiums_.size(); }
  const TrackLine* Track(int16_t trackNo) const;
  void MoveStadium(int16_t stadiumNo, State state);
  bool AddMail(int64_t userNo, std::string title, std::string contents, Reward reward);
  bool AddPayout(int64_t userNo, PayOut payout);
  Account& SeedAccount(const std::string& id, PlatformType platform, const std::string& nickname,
                       int64_t gold, int32_t dia, bool terms);
  // The maintenance notice to every player on line.
  void NotifySystemChecking();
  // Ends the connection of the player's session, as a failing network would not: the client is told.
  bool DropConnection(int64_t userNo);
  std::size_t ClientCount() const { return server_.ClientCount(); }
  double NowOA() const;
  // How many requests of that name have arrived so far, answered or not.
  int32_t RequestCount(const std::string& request) const;

 private:
  struct Outgoing {
    std::chrono::steady_clock::time_point due;
    std::function<void()> send;
  };
  struct Session {
    int64_t userNo = 0;
    int16_t subscribed = 0;
    std::deque<Outgoing> queue;
  };
  using Host = platform::net::HostID;
  using Send = std::function<void()>;

  // Applies the script to an arriving request: false when its reply is dropped or the connection closed.
  // `rule` tells the handler whether to answer with a scripted error.
  bool Begin(Host host, const char* request, ReplyRule& rule);
  void Reply(Host host, const ReplyRule& rule, Send send);
  void Push(Host host, Send send);
  void FlushQueues();
  Session* SessionOf(Host host);
  Account* Me(Host host);
  Host HostOf(int64_t userNo) const;
  bool IsOnline(int64_t userNo) const { return HostOf(userNo) != platform::net::kHostIDNone; }
  void OnJoin(Host host);
  void OnLeave(Host host);
  void TellOnline(const Account& account, bool online);

  void Tick();
  void ApplyChanges(StadiumSchedule& stadium, const std::vector<State>& changes,
                    std::vector<Settlement>& settlements);
  void PushOdds(StadiumSchedule& stadium);
  void PushToLoggedOn(const std::function<void(Host)>& send);

  void BindAccount();
  void BindStadium();
  void BindBoxes();
  void BindShop();
  void BindFriends();

  DevServerSettings settings_;
  platform::net::Server server_;
  S2C::Proxy proxy_;
  C2S::Stub stub_;
  ScriptRules script_;
  std::map<std::string, int32_t, std::less<>> requestCounts_;
  AccountBook accounts_;
  FriendRules friends_;
  StoreLedger store_;
  std::map<int16_t, std::unique_ptr<TrackLine>> lines_;
  std::vector<std::unique_ptr<StadiumSchedule>> stadiums_;
  std::vector<bool> oddsDirty_;
  std::map<Host, Session> sessions_;
  std::map<int64_t, Host> online_;
  std::chrono::steady_clock::time_point lastOddsPush_{};
  double nextGiftMail_ = 0.0;
};
