#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/data/FriendInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/util/LoadingInfo.h"
#include "core/util/SystemTime.h"
#include "online/client/NetworkManager.h"
#include "online/protocol/C2SStub.h"
#include "online/protocol/S2CProxy.h"
#include "online/signin/PlatformManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/net/Server.h"
#include "platform/storage/AppFolders.h"
#include "platform/text/Guid.h"
#include "tests/support/TempFolder.h"

inline constexpr const char* kProtocolText = "{6c1e7f0a-3b5d-4e21-9a8f-2d4c6b8e0f13}";

// The server's request receiver, noting the ID of every request before its bound operation runs.
class RecordingC2SStub : public C2S::Stub {
 public:
  bool ProcessReceivedMessage(const platform::net::ReceivedMessage& received, void* hostTag) override {
    platform::net::Message& body = received.GetReadOnlyMessage();
    const std::size_t start = body.ReadOffset();
    platform::net::RmiID id = 0;
    if (body.ReadRmiID(id)) requests.push_back(id);
    body.SetReadOffset(start);
    return C2S::Stub::ProcessReceivedMessage(received, hostTag);
  }
  std::vector<platform::net::RmiID> requests;
};

// A headless engine over a fresh persistent-data folder, and an in-process game server on loopback
// that the test scripts: it records the requests and sends whatever notifications the test asks for.
// Public, so that tables of cases can drive it.
class ScriptedPeer : public ::testing::Test {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kLimit = std::chrono::milliseconds(3000);
  static constexpr platform::net::SendOption kReliable = platform::net::SendOption::Reliable;

  ScriptedPeer() {
    platform::SetPersistentDataFolder(folder_.Path());
    PlatformServices::Reset();
    SystemTime::ResetForTests();
    LoadingInfo::SetSceneName("", "");
    PlatformManager::PlatformInfo().Intialize();
    serverStub_.RequestBet = [this](platform::net::HostID, const platform::net::ReceiveContext&,
                                    int16_t stadium, const Betting& betting) {
      betStadiums_.push_back(stadium);
      bets_.push_back(betting);
      return true;
    };
    serverStub_.RequestTransact = [this](platform::net::HostID, const platform::net::ReceiveContext&,
                                         const std::string& package, const std::string& product,
                                         const std::string& token) {
      transacts_.push_back({package, product, token});
      return true;
    };
    serverStub_.RequestSignin = [this](platform::net::HostID, const platform::net::ReceiveContext&,
                                       const std::string& id, int16_t platform) {
      signins_.push_back({id, std::to_string(platform)});
      return true;
    };
  }
  ~ScriptedPeer() override {
    server_.Stop();
    PlatformServices::Reset();
    platform::SetPersistentDataFolder({});
  }

  void StartServer() {
    platform::net::ServerParams params;
    params.protocolVersion.bytes = platform::Guid::Parse(kProtocolText)->ToByteArray();
    params.keepAliveInterval = std::chrono::milliseconds(50);
    ASSERT_TRUE(server_.AttachProxy(serverProxy_));
    ASSERT_TRUE(server_.AttachStub(serverStub_));
    server_.OnClientJoin = [this](platform::net::HostID host) { client_ = host; };
    server_.OnClientLeave = [this](platform::net::HostID, const platform::net::ErrorInfo&) {
      client_ = platform::net::kHostIDNone;
    };
    platform::net::ErrorInfo failure;
    ASSERT_TRUE(server_.Start(params, &failure)) << failure.comment;
  }

  // Starts the server and connects the client to it.
  void Connect() {
    StartServer();
    Network().ConnectedToServer(kProtocolText, "127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return Network().ConnectErrorType() == 0 && client_ != 0; }));
  }

  NetworkManager& Network() { return *NetworkManager::Instance(); }
  GameDataManager& Data() { return *GameDataManager::Instance(); }

  // Runs frames (the client pumps in its per-frame step) and the server until done holds.
  template <typename Done>
  bool RunUntil(Done done, std::chrono::milliseconds limit = kLimit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      server_.Pump(std::chrono::milliseconds(1));
      engine_.Step(1.0 / 60.0);
    }
    return true;
  }
  // Runs until the server has seen `count` requests in all.
  bool RunUntilRequests(std::size_t count) {
    return RunUntil([&] { return serverStub_.requests.size() >= count; });
  }
  // Runs until the client has taken every notification sent so far: a friend-request push sent last
  // (it leaves the shared code alone) has arrived, so everything before it has.
  bool Flush() {
    FriendInfomation marker;
    marker.userNo_ = 900000 + markers_++;
    serverProxy_.NotifyFriendRequestAlert(client_, kReliable, marker);
    return RunUntil([&] {
      for (const auto& entry : Data().IFriendDataRequestList_().FriendDatas()) {
        if (entry->UserNo() == marker.userNo_) return true;
      }
      return false;
    });
  }

  // Runs until the code leaves -1 (or the limit passes).
  ErrorCode AwaitCode() {
    RunUntil([&] { return Network().NetworkErrorCode() != ErrorCode::None; });
    return Network().NetworkErrorCode();
  }

  TempFolder folder_{"online-client"};
  platform::Engine engine_;
  platform::net::Server server_;
  S2C::Proxy serverProxy_;
  RecordingC2SStub serverStub_;
  platform::net::HostID client_ = platform::net::kHostIDNone;
  int64_t markers_ = 0;

  std::vector<int16_t> betStadiums_;
  std::vector<Betting> bets_;
  std::vector<std::vector<std::string>> transacts_;
  std::vector<std::vector<std::string>> signins_;
};
