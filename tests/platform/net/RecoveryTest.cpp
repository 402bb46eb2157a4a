// A lost connection is resumed without loss, repetition or reordering; a dead peer is noticed.
#include <gtest/gtest.h>

#include "LoopbackFixture.h"

namespace platform::net::testing {
namespace {

using Recovery = Loopback;

// How long a test waits for what must happen before it fails. Only a cap: a passing test stops waiting
// as soon as it happens, and under the sanitizers on a loaded machine the timeouts above take longer.
constexpr std::chrono::milliseconds kPatience = 20000ms;

TEST_F(Recovery, CutInTheMiddleOfABurstLosesAndRepeatsNothing) {
  for (const bool clientCuts : {true, false}) {
    SCOPED_TRACE(clientCuts ? "the client cuts" : "the server cuts");
    StartServer();
    Join();
    const HostID host = joinedHosts.back();
    // Big enough that the reads take several pumps, so the cut falls inside the burst.
    constexpr std::int32_t kBefore = 3000, kAfter = 1000;
    constexpr std::size_t kFiller = 1000;
    for (std::int32_t i = 0; i < kBefore; ++i) {
      ASSERT_TRUE(clientProxy.Send(kHostIDServer, i, kFiller));
      ASSERT_TRUE(serverProxy.Send(host, i, kFiller));
    }
    ASSERT_TRUE(PumpUntil([&] { return !serverStub.arrivals.empty() && !clientStub.arrivals.empty(); }));
    ASSERT_LT(serverStub.arrivals.size(), static_cast<std::size_t>(kBefore));
    ASSERT_LT(clientStub.arrivals.size(), static_cast<std::size_t>(kBefore));

    if (clientCuts) {
      client.SimulateTransportLoss();
    } else {
      server.SimulateTransportLoss(host);
    }
    // Sends while the connection is down are kept and go out after the resume.
    for (std::int32_t i = kBefore; i < kBefore + kAfter; ++i) {
      ASSERT_TRUE(clientProxy.Send(kHostIDServer, i, kFiller));
      ASSERT_TRUE(serverProxy.Send(host, i, kFiller));
    }
    constexpr std::size_t kTotal = std::size_t{kBefore} + std::size_t{kAfter};
    ASSERT_TRUE(PumpUntil(
        [&] { return serverStub.arrivals.size() >= kTotal && clientStub.arrivals.size() >= kTotal; }));
    PumpFor(50ms);
    EXPECT_TRUE(InOrder(serverStub.arrivals, kBefore + kAfter));
    EXPECT_TRUE(InOrder(clientStub.arrivals, kBefore + kAfter));
    EXPECT_EQ(client.GetState(), Client::State::Connected);
    EXPECT_EQ(informations, std::vector<std::string>{"connection recovered"});
    EXPECT_EQ(joinedHosts.size(), 1u);  // the same session, not a new join
    EXPECT_TRUE(leaves.empty());
    EXPECT_TRUE(leftHosts.empty());

    client.Disconnect();
    server.Stop();
    joinedHosts.clear();
    serverStub.arrivals.clear();
    clientStub.arrivals.clear();
    leftHosts.clear();
    informations.clear();
  }
}

TEST_F(Recovery, SilentServerIsNoticed) {
  StartServer();
  Join(FastClientParams(server.Port(), /*recovery=*/false));
  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return !leaves.empty(); }, kPatience, /*pumpServer=*/false));
  const auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_EQ(leaves, std::vector<ErrorType>{ErrorType::PeerSilent});
  EXPECT_GE(waited, 400ms);  // the peer timeout, not sooner
}

TEST_F(Recovery, SilentClientIsNoticed) {
  StartServer();
  Join(FastClientParams(server.Port(), /*recovery=*/false));
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (leftHosts.empty() && std::chrono::steady_clock::now() < end) server.Pump(5ms);
  ASSERT_EQ(leftHosts.size(), 1u);
  EXPECT_EQ(leftHosts[0].type, ErrorType::PeerSilent);
}

TEST_F(Recovery, GivingUpFiresLeaveOnce) {
  StartServer();
  Join();
  // The server goes away without a word: the client keeps trying until its window ends.
  server.SimulateTransportLoss(joinedHosts[0]);
  server.Stop();
  ASSERT_TRUE(PumpUntil([&] { return !leaves.empty(); }, kPatience, /*pumpServer=*/false));
  EXPECT_EQ(leaves, std::vector<ErrorType>{ErrorType::RecoveryFailed});
  EXPECT_EQ(warnings.size(), 1u);  // "connection lost, recovering"
  PumpFor(200ms, /*pumpServer=*/false);
  EXPECT_EQ(leaves.size(), 1u);
  EXPECT_EQ(client.GetState(), Client::State::Disconnected);
}

TEST_F(Recovery, ServerThatDroppedTheSessionRefusesTheResume) {
  ServerParams params = FastServerParams();
  params.recoveryWindow = 100ms;  // far shorter than the client's
  StartServer(params);
  ConnectionParams patient = FastClientParams(server.Port());
  patient.recoveryWindow = kPatience;
  Join(patient);
  client.SimulateTransportLoss();
  // Only the server runs until it gives the session up.
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (leftHosts.empty() && std::chrono::steady_clock::now() < end) server.Pump(5ms);
  ASSERT_EQ(leftHosts.size(), 1u);
  EXPECT_EQ(leftHosts[0].type, ErrorType::RecoveryFailed);
  // The client learns it from the server's refusal, not from its own window running out.
  ASSERT_TRUE(PumpUntil([&] { return !leaves.empty(); }, kPatience));
  EXPECT_EQ(leaves, std::vector<ErrorType>{ErrorType::RecoveryFailed});
  EXPECT_EQ(leaveComments, std::vector<std::string>{"the server no longer knows the session"});
  EXPECT_EQ(joinedHosts.size(), 1u);
}

}  // namespace
}  // namespace platform::net::testing
