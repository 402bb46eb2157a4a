/*
 * Runs a real server and client against each other over loopback, both pumped from the test's own
 * thread. A test proxy sends bodies that carry an index, and the stub on the other side parses
 * them and records an arrival, which InOrder can then check for loss, repetition and reordering.
 * Callbacks append to lists in the fixture, and tests wait on those lists through PumpUntil. The
 * server has to be started before a client joins, because the client needs its port. The lists
 * keep growing until a test clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Client.h"
#include "platform/net/Message.h"
#include "platform/net/ProxyBase.h"
#include "platform/net/Server.h"
#include "platform/net/StubBase.h"

namespace platform::net::testing {

using namespace std::chrono_literals;

inline const Guid kProtocol{{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8}};
// Differs from kProtocol in the first byte alone.
inline const Guid kOtherProtocol{{0xFF, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8}};

// Test messages: an RMI ID, then an int index, then filler.
inline constexpr RmiID kFirstTestID = 5001;
// The stub accepts this ID as well, though MakeBody writes the first one.
inline constexpr RmiID kSecondTestID = 5002;
inline constexpr std::array<RmiID, 2> kTestIDs = {kFirstTestID, kSecondTestID};

struct Arrival {
  HostID from;
  RmiID id;
  std::int32_t index;
  // Counts the ID and the index too: a filler of 1000 gives 2 + 4 + 1000 = 1006.
  std::size_t length;
  std::uint64_t hash;  // of the whole body
  EncryptMode encryptMode;
};

// FNV-1a: enough to tell two bodies apart.
inline std::uint64_t HashOf(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The xor comes before the multiplication, which is what makes this the 1a variant. The unsigned
  // product wraps modulo 2^64, and an empty body hashes to the starting value.
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// A test body: the first test ID, the index, then filler bytes.
inline Message MakeBody(std::int32_t index, std::size_t filler = 0) {
  Message body;
  body.WriteRmiID(kFirstTestID);
  body.Write(index);
  std::vector<std::uint8_t> bytes(filler);
  // Gives 3, 10, 17 and so on, cut to eight bits: i = 36 gives 255 and i = 37 gives 6. As 7 is
  // odd, the pattern repeats only after 256 bytes, so a lost or shifted piece is likely to change
  // the hash.
  for (std::size_t i = 0; i < filler; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  body.WriteBytes(bytes);
  return body;
}

class TestStub final : public StubBase {
 public:
  std::span<const RmiID> GetRmiIDList() const override { return kTestIDs; }
  bool ProcessReceivedMessage(const ReceivedMessage& message, void* /*hostTag*/) override {
    Message& body = message.GetReadOnlyMessage();
    // Kept so that a message with a foreign ID can be handed back unread: the offset is restored
    // before returning false, and another reader can start at the ID again.
    const std::size_t start = body.ReadOffset();
    RmiID id = 0;
    if (!body.ReadRmiID(id) || (id != kFirstTestID && id != kSecondTestID)) {
      body.SetReadOffset(start);
      return false;
    }
    std::int32_t index = -1;
    body.Read(index);
    arrivals.push_back(
        {message.RemoteHostID(), id, index, body.Length(), HashOf(body.Bytes()), message.GetEncryptMode()});
    // Runs after the arrival is stored, so the callback sees it in the list. The reference points
    // into the vector, so it goes stale if the callback clears or grows arrivals.
    if (onArrival) onArrival(arrivals.back());
    return true;
  }

  std::vector<Arrival> arrivals;
  std::function<void(const Arrival&)> onArrival;
};

class TestProxy final : public ProxyBase {
 public:
  std::span<const RmiID> GetRmiIDList() const override { return kTestIDs; }
  bool Send(HostID to, std::int32_t index, std::size_t filler = 0,
            const SendOption& option = SendOption::Reliable) {
    const Message body = MakeBody(index, filler);
    const HostID remotes[] = {to};
    // The ID passed here has to agree with the one MakeBody wrote at the start of the body.
    return RmiSend(remotes, option, body, "", kFirstTestID);
  }
};

// Timeouts short enough for tests to sit through. Twenty keep-alive intervals fit into one peer
// timeout, so a few late ones do not end a session.
inline ServerParams FastServerParams() {
  ServerParams params;
  params.protocolVersion = kProtocol;
  params.keepAliveInterval = 20ms;
  params.peerTimeout = 400ms;
  params.recoveryWindow = 1500ms;
  params.handshakeTimeout = 1000ms;
  return params;
}

// Timings that also appear in FastServerParams have the same values here, and the protocol has to
// match for the server to admit the client. A retry every 30 ms leaves room for about 50 attempts
// in the 1500 ms window.
inline ConnectionParams FastClientParams(std::uint16_t port, bool recovery = true) {
  ConnectionParams params;
  params.protocolVersion = kProtocol;
  params.serverIP = "127.0.0.1";
  params.serverPort = port;
  params.enableAutoConnectionRecovery = recovery;
  params.connectTimeout = 2000ms;
  params.keepAliveInterval = 20ms;
  params.peerTimeout = 400ms;
  params.recoveryWindow = 1500ms;
  params.recoveryRetryInterval = 30ms;
  return params;
}

// A server and a client on loopback with a proxy and a stub on each side, and what their callbacks saw.
class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.AttachProxy(serverProxy));
    ASSERT_TRUE(server.AttachStub(serverStub));
    ASSERT_TRUE(client.AttachProxy(clientProxy));
    ASSERT_TRUE(client.AttachStub(clientStub));
    server.OnClientJoin = [this](HostID host) { joinedHosts.push_back(host); };
    server.OnClientLeave = [this](HostID host, const ErrorInfo& info) {
      leftHosts.push_back({info.type, host, {}});
    };
    // Failed attempts are recorded here too, which is why Join checks the last entry and not just
    // that one exists.
    client.OnJoinServerComplete = [this](const ErrorInfo& info) { joins.push_back(info.type); };
    client.OnLeaveServer = [this](const ErrorInfo& info) {
      leaves.push_back(info.type);
      leaveComments.push_back(info.comment);
    };
    client.OnWarning = [this](const ErrorInfo& info) { warnings.push_back(info.type); };
    client.OnInformation = [this](const ErrorInfo& info) { informations.push_back(info.comment); };
    client.OnError = [this](const ErrorInfo& info) { errors.push_back(info.comment); };
  }

  // A failed ASSERT_ returns from this helper alone, and the calling test goes on to its next
  // statement.
  void StartServer(const ServerParams& params = FastServerParams()) {
    ErrorInfo failure;
    ASSERT_TRUE(server.Start(params, &failure)) << failure.comment;
  }

  // Pumps both ends until done() holds; false after the limit (a cap that a loaded machine never
  // reaches: a passing wait ends as soon as done() holds).
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20000ms,
                 bool pumpServer = true) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true without
    // pumping, and the effect of the last pump still counts after the limit.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (pumpServer) server.Pump(1ms);
      client.Pump();
      // Stands in for the wait in the server's pump, so the loop does not spin when the client is
      // pumped alone.
      if (!pumpServer) std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Pumps both ends for a while, for checks that something does not happen.
  void PumpFor(std::chrono::milliseconds span, bool pumpServer = true) {
    PumpUntil([] { return false; }, span, pumpServer);
  }

  void Join(const ConnectionParams& params) {
    ASSERT_TRUE(client.Connect(params));
    // The two ends learn of the join in different pumps, so both lists are awaited. A refused
    // client leaves joinedHosts empty and the wait runs to its limit, so this helper suits joins
    // meant to succeed. A repeated join needs joinedHosts cleared first.
    ASSERT_TRUE(PumpUntil([&] { return !joins.empty() && !joinedHosts.empty(); }));
    ASSERT_EQ(joins.back(), ErrorType::Ok);
  }
  void Join() { Join(FastClientParams(server.Port())); }

  Server server;
  Client client;
  TestProxy serverProxy, clientProxy;
  TestStub serverStub, clientStub;
  std::vector<HostID> joinedHosts;
  std::vector<ErrorInfo> leftHosts;
  std::vector<ErrorType> joins, leaves, warnings;
  std::vector<std::string> errors, informations, leaveComments;
};

// Indexes 0..count-1, each once and in order.
inline ::testing::AssertionResult InOrder(const std::vector<Arrival>& arrivals, std::int32_t count) {
  // Checking the size first keeps the indexing below in range and catches extra arrivals. With the
  // size right, finding index i at place i rules out gaps and repeats: 0, 2, 1 fails at arrival 1.
  if (arrivals.size() != static_cast<std::size_t>(count)) {
    return ::testing::AssertionFailure() << arrivals.size() << " arrivals, expected " << count;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    if (arrivals[static_cast<std::size_t>(i)].index != i) {
      return ::testing::AssertionFailure()
             << "arrival " << i << " has index " << arrivals[static_cast<std::size_t>(i)].index;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform::net::testing
