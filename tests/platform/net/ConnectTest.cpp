// Joining and leaving a server over loopback.
#include <gtest/gtest.h>

#include "LoopbackFixture.h"

namespace platform::net::testing {
namespace {

using Connect = Loopback;

TEST_F(Connect, JoinsAndGetsAHostID) {
  StartServer();
  EXPECT_EQ(client.GetState(), Client::State::Disconnected);
  Join();
  EXPECT_EQ(client.GetState(), Client::State::Connected);
  ASSERT_EQ(joinedHosts.size(), 1u);
  EXPECT_GT(joinedHosts[0], kHostIDServer);
  EXPECT_EQ(client.LocalHostID(), joinedHosts[0]);
  EXPECT_EQ(server.Clients(), std::vector<HostID>{joinedHosts[0]});
}

TEST_F(Connect, ResultComesOnlyFromThePump) {
  StartServer();
  ASSERT_TRUE(client.Connect(FastClientParams(server.Port())));
  for (int i = 0; i < 50; ++i) server.Pump(1ms);  // the server answers; the client is not pumped
  EXPECT_TRUE(joins.empty());
  EXPECT_EQ(client.GetState(), Client::State::Connecting);
  ASSERT_TRUE(PumpUntil([&] { return !joins.empty(); }));
  EXPECT_EQ(joins, std::vector<ErrorType>{ErrorType::Ok});
}

TEST_F(Connect, FailuresArePositiveKinds) {
  struct Case {
    const char* name;
    std::function<ConnectionParams()> params;
    ErrorType expected;
  };
  StartServer();
  const std::uint16_t open = server.Port();
  // A port that was free a moment ago: nothing listens there.
  std::uint16_t closed = 0;
  {
    Server probe;
    ASSERT_TRUE(probe.Start(FastServerParams()));
    closed = probe.Port();
  }
  const Case cases[] = {
      {"protocol mismatch",
       [&] {
         ConnectionParams p = FastClientParams(open);
         p.protocolVersion = kOtherProtocol;
         return p;
       },
       ErrorType::ProtocolMismatch},
      {"closed port", [&] { return FastClientParams(closed); }, ErrorType::ConnectRefused},
      {"no port", [&] { return FastClientParams(0); }, ErrorType::InvalidParameters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    joins.clear();
    ASSERT_TRUE(client.Connect(c.params()));
    ASSERT_TRUE(PumpUntil([&] { return !joins.empty(); }));
    EXPECT_EQ(joins, std::vector<ErrorType>{c.expected});
    EXPECT_GT(static_cast<int>(joins[0]), 0);
    EXPECT_EQ(client.GetState(), Client::State::Disconnected);
  }
  EXPECT_TRUE(leaves.empty());
  EXPECT_TRUE(joinedHosts.empty());
}

// Past maxClients a hello is refused; the refusals are reported as one warning with their count at
// most once per interval, however many come.
TEST_F(Connect, ServerFullIsRefusedAndReportedWithACount) {
  ServerParams params = FastServerParams();
  params.maxClients = 1;
  params.refusalReportInterval = 300ms;
  std::vector<std::string> reports;
  server.OnWarning = [&](const ErrorInfo& info) {
    if (info.type == ErrorType::ServerFull) reports.push_back(info.comment);
  };
  StartServer(params);
  Join();
  std::vector<ErrorType> refusals;
  Client turnedAway[3];
  const auto knock = [&](Client& knocker) {
    knocker.OnJoinServerComplete = [&](const ErrorInfo& info) { refusals.push_back(info.type); };
    ASSERT_TRUE(knocker.Connect(FastClientParams(server.Port())));
  };
  const auto pumpUntilRefused = [&](std::size_t count) {
    return PumpUntil([&] {
      for (Client& knocker : turnedAway) knocker.Pump();
      return refusals.size() >= count;
    });
  };
  knock(turnedAway[0]);
  ASSERT_TRUE(pumpUntilRefused(1));
  for (std::size_t k = 1; k < 3; ++k) {  // one at a time: a second half-open connection is cut at once
    knock(turnedAway[k]);
    ASSERT_TRUE(pumpUntilRefused(k + 1));
  }
  EXPECT_EQ(refusals, std::vector<ErrorType>(3, ErrorType::ServerFull));
  ASSERT_TRUE(PumpUntil([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports[0], "server full (1 players): refused 1 connection(s)");
  EXPECT_EQ(reports[1], "server full (1 players): refused 2 connection(s)");
  PumpFor(400ms);
  EXPECT_EQ(reports.size(), 2u);  // nothing more to report
}

TEST_F(Connect, ConnectWhileConnectedIsRefused) {
  StartServer();
  Join();
  EXPECT_FALSE(client.Connect(FastClientParams(server.Port())));
  PumpFor(50ms);
  EXPECT_EQ(joins.size(), 1u);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(client.GetState(), Client::State::Connected);
}

TEST_F(Connect, DisconnectIsQuietHereAndPromptThere) {
  StartServer();
  Join();
  client.Disconnect();
  EXPECT_EQ(client.GetState(), Client::State::Disconnected);
  // The server ends the session at once, without holding it for a recovery.
  ASSERT_TRUE(PumpUntil([&] { return !leftHosts.empty(); }, 300ms));
  EXPECT_EQ(leftHosts[0].type, ErrorType::ClosedByRemote);
  PumpFor(100ms);
  EXPECT_TRUE(leaves.empty());
}

TEST_F(Connect, ReconnectReusesAttachedProxiesAndStubs) {
  StartServer();
  Join();
  client.Disconnect();
  joinedHosts.clear();
  Join();
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 7));
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 8));
  ASSERT_TRUE(PumpUntil([&] { return !serverStub.arrivals.empty() && !clientStub.arrivals.empty(); }));
  EXPECT_EQ(serverStub.arrivals[0].index, 7);
  EXPECT_EQ(serverStub.arrivals[0].from, joinedHosts[0]);
  EXPECT_EQ(clientStub.arrivals[0].index, 8);
  EXPECT_EQ(clientStub.arrivals[0].from, kHostIDServer);
}

TEST_F(Connect, ServerClosingTheSessionIsALeave) {
  StartServer();
  Join();
  ASSERT_TRUE(server.CloseConnection(joinedHosts[0]));
  ASSERT_TRUE(PumpUntil([&] { return !leaves.empty(); }));
  EXPECT_EQ(leaves, std::vector<ErrorType>{ErrorType::ClosedByRemote});
  EXPECT_EQ(client.GetState(), Client::State::Disconnected);
  EXPECT_TRUE(leftHosts.empty());  // closing it is no leave on the server side
}

}  // namespace
}  // namespace platform::net::testing
