// Bodies arrive whole, once and in order, in both directions.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LoopbackFixture.h"

namespace platform::net::testing {
namespace {

using Delivery = Loopback;

// Each test sends bodies through a client and a server, pumps until the receiving stubs hold what
// is expected, and then compares length, hash, bytes or order. StartServer comes before Join, and
// Join before any read of joinedHosts[0], the host ID the server sends to. Sends only queue work
// for the pump, so results are read after PumpUntil has seen them arrive. The address test needs
// no connection, and the last test brings its own clients and pumps them by hand.
TEST_F(Delivery, OneMebibyteBodyArrivesWhole) {
  StartServer();
  Join();
  // The 6 bytes are a 2-byte RMI ID and a 4-byte index, which leaves 1,048,576 - 6 = 1,048,570
  // bytes of filler.
  const Message body = MakeBody(42, (1u << 20) - 6);  // with ID and index: exactly 1 MiB
  ASSERT_EQ(body.Length(), 1u << 20);
  const HostID toServer[] = {kHostIDServer};
  const HostID toClient[] = {joinedHosts[0]};
  ASSERT_TRUE(clientProxy.RmiSend(toServer, SendOption::Reliable, body, "", kFirstTestID));
  ASSERT_TRUE(serverProxy.RmiSend(toClient, SendOption::Reliable, body, "", kFirstTestID));
  ASSERT_TRUE(PumpUntil([&] { return !serverStub.arrivals.empty() && !clientStub.arrivals.empty(); }));
  // One loop checks both directions; equal length and hash stand in for comparing the bytes
  // themselves.
  for (const Arrival& arrival : {serverStub.arrivals[0], clientStub.arrivals[0]}) {
    EXPECT_EQ(arrival.length, body.Length());
    EXPECT_EQ(arrival.hash, HashOf(body.Bytes()));
  }
}

TEST_F(Delivery, BodiesAreDeliveredByteForByte) {
  StartServer();
  Join();
  // A stub that keeps whole bodies.
  struct Keeper final : StubBase {
    std::span<const RmiID> GetRmiIDList() const override { return ids; }
    // Takes every message it is offered by returning true. It copies the whole body without
    // reading an ID from it, so even an empty body is kept.
    bool ProcessReceivedMessage(const ReceivedMessage& message, void*) override {
      const auto bytes = message.GetReadOnlyMessage().Bytes();
      bodies.emplace_back(bytes.begin(), bytes.end());
      return true;
    }
    std::array<RmiID, 1> ids{{6001}};
    std::vector<std::vector<std::uint8_t>> bodies;
  } keeper;
  // The fixture's stub is detached so that it is not offered these raw bodies. The keeper is a
  // local that goes before the fixture's server does, which is fine because a destroyed stub
  // detaches itself.
  server.DetachStub(serverStub);
  ASSERT_TRUE(server.AttachStub(keeper));
  std::vector<std::vector<std::uint8_t>> sent;
  // Covers an empty body, tiny ones, and one whose length (70000) does not fit in 16 bits.
  for (std::size_t length : {0u, 1u, 2u, 300u, 70000u}) {
    Message body;
    // Only the low 8 bits are kept. Adding the length makes the bodies start differently: 300
    // starts with 44 (300 - 256), 70000 with 112.
    for (std::size_t i = 0; i < length; ++i) body.Write(static_cast<std::int8_t>(i * 31 + length));
    sent.emplace_back(body.Bytes().begin(), body.Bytes().end());
    const HostID toServer[] = {kHostIDServer};
    // The ID travels as an argument here and is not written into the body, so what arrives must
    // equal the body exactly.
    ASSERT_TRUE(client.Send(toServer, SendOption::Reliable, body, 6001));
  }
  ASSERT_TRUE(PumpUntil([&] { return keeper.bodies.size() == sent.size(); }));
  // Comparing the whole lists checks the order of the bodies as well as their bytes.
  EXPECT_EQ(keeper.bodies, sent);
}

TEST_F(Delivery, TenThousandSmallMessagesInOrder) {
  StartServer();
  Join();
  constexpr std::int32_t kCount = 10000;
  // Nothing is pumped inside this loop, so both directions pile up 10000 messages before the first
  // pump.
  for (std::int32_t i = 0; i < kCount; ++i) {
    ASSERT_TRUE(clientProxy.Send(kHostIDServer, i));
    ASSERT_TRUE(serverProxy.Send(joinedHosts[0], i));
  }
  // The test is >= and not ==, so the wait still ends if one pump brings more than expected.
  ASSERT_TRUE(PumpUntil([&] {
    return serverStub.arrivals.size() >= static_cast<std::size_t>(kCount) &&
           clientStub.arrivals.size() >= static_cast<std::size_t>(kCount);
  }));
  PumpFor(50ms);  // nothing extra comes
  EXPECT_TRUE(InOrder(serverStub.arrivals, kCount));
  EXPECT_TRUE(InOrder(clientStub.arrivals, kCount));
}

TEST_F(Delivery, SendsNeedASessionAndAFittingBody) {
  StartServer();
  EXPECT_FALSE(clientProxy.Send(kHostIDServer, 1));  // not connected
  TestProxy detached;
  EXPECT_FALSE(detached.Send(kHostIDServer, 1));  // not attached
  Join();
  EXPECT_FALSE(clientProxy.Send(7, 1));                        // the client reaches the server only
  EXPECT_FALSE(serverProxy.Send(joinedHosts[0] + 1, 1));       // no such client
  // The filler alone is 8,388,608 bytes, before the ID and index are added.
  EXPECT_FALSE(clientProxy.Send(kHostIDServer, 1, 8u << 20));  // over the cap
  Message refused;
  refused.WriteRmiID(kFirstTestID);
  // Text is stored as two bytes per character here, so this is twice the limit. WriteText fails
  // and leaves a write error on the body, and RmiSend then refuses it.
  refused.WriteText(std::string(kMaxTextBytes, 'x'));  // over the text limit
  const HostID toServer[] = {kHostIDServer};
  EXPECT_FALSE(clientProxy.RmiSend(toServer, SendOption::Reliable, refused, "", kFirstTestID));
  // A valid send after the refusals shows that the session outlived them; the single arrival below
  // shows that none of the refused messages went out.
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 1));
  ASSERT_TRUE(PumpUntil([&] { return !serverStub.arrivals.empty(); }));
  PumpFor(30ms);
  ASSERT_EQ(serverStub.arrivals.size(), 1u);
  // The detached proxy and the body with the write error add nothing to this list.
  EXPECT_EQ(errors.size(), 3u);  // not connected, not the server, over the cap (the server has its own)
}

// Said once; on this machine as information, since only another host is worth a warning.
TEST_F(Delivery, StrongEncryptionWithoutTlsIsSaidOnce) {
  StartServer();
  Join();
  // Without TLS the send is still accepted and the message delivered; the arrival then reports
  // EncryptMode::None.
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 0, 0, SendOption::SecureReliable));
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 1, 0, SendOption::SecureReliable));
  ASSERT_TRUE(PumpUntil([&] { return serverStub.arrivals.size() == 2; }));
  EXPECT_EQ(serverStub.arrivals[0].encryptMode, EncryptMode::None);
  EXPECT_TRUE(warnings.empty());
  // Counts matching lines instead of comparing the list, so other information lines do not matter.
  // Two sends must give one line.
  EXPECT_EQ(std::count_if(
                informations.begin(), informations.end(),
                [](const std::string& line) { return line.find("sent in the clear") != std::string::npos; }),
            1);
}

TEST(LoopbackAddress, OnlyThisMachinesAddressesAreLoopback) {
  const struct {
    const char* text;
    bool loopback;
  } cases[] = {{"127.0.0.1", true},        {"127.4.5.6", true}, {"::1", true},
               {"::ffff:127.0.0.1", true}, {"10.0.0.1", false}, {"128.0.0.1", false},
               {"192.168.1.7", false},     {"::2", false},      {"::ffff:10.0.0.1", false},
               {"2001:db8::1", false}};
  for (const auto& c : cases) {
    Address address;
    if (std::string(c.text).find(':') == std::string::npos) {
      auto& in = reinterpret_cast<sockaddr_in&>(address.storage);
      in.sin_family = AF_INET;
      ASSERT_EQ(inet_pton(AF_INET, c.text, &in.sin_addr), 1) << c.text;
    } else {
      auto& in6 = reinterpret_cast<sockaddr_in6&>(address.storage);
      in6.sin6_family = AF_INET6;
      ASSERT_EQ(inet_pton(AF_INET6, c.text, &in6.sin6_addr), 1) << c.text;
    }
    EXPECT_EQ(IsLoopback(address), c.loopback) << c.text;
  }
}

// The devserver's load: a couple of hundred clients on one server thread, each answered in turn.
TEST_F(Delivery, TwoHundredClientsAreServedOneByOne) {
  StartServer();
  constexpr int kClients = 200;
  constexpr std::int32_t kEach = 5;
  struct Peer {
    Client client;
    TestProxy proxy;
    TestStub stub;
    bool joined = false;
  };
  // Held by pointer so that a Peer keeps its address while the vector grows; the attached proxy
  // and stub and the join callback depend on that.
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < kClients; ++i) {
    auto peer = std::make_unique<Peer>();
    ASSERT_TRUE(peer->client.AttachProxy(peer->proxy));
    ASSERT_TRUE(peer->client.AttachStub(peer->stub));
    // Captures the raw pointer, since the local unique_ptr is moved into the vector below while
    // the Peer itself stays put.
    peer->client.OnJoinServerComplete = [p = peer.get()](const ErrorInfo& info) {
      p->joined = info.type == ErrorType::Ok;
    };
    ASSERT_TRUE(peer->client.Connect(FastClientParams(server.Port())));
    peers.push_back(std::move(peer));
  }
  // The server echoes every message to its sender.
  serverStub.onArrival = [&](const Arrival& arrival) { serverProxy.Send(arrival.from, arrival.index); };
  const auto pumpAll = [&] {
    server.Pump(1ms);
    for (auto& peer : peers) peer->client.Pump();
  };
  // One deadline covers joining and echoing together; it is checked on every pass, so a stalled
  // client fails the test instead of hanging it.
  const auto end = std::chrono::steady_clock::now() + 5s;
  bool sent = false;
  for (;;) {
    ASSERT_LT(std::chrono::steady_clock::now(), end);
    pumpAll();
    const bool allJoined = std::all_of(peers.begin(), peers.end(), [](const auto& p) { return p->joined; });
    // A send before the session exists returns false, so sending waits for the last join. The flag
    // keeps later passes from sending again: 200 * 5 = 1000 messages in all.
    if (allJoined && !sent) {
      for (auto& peer : peers) {
        for (std::int32_t i = 0; i < kEach; ++i) ASSERT_TRUE(peer->proxy.Send(kHostIDServer, i));
      }
      sent = true;
    }
    if (sent && std::all_of(peers.begin(), peers.end(),
                            [](const auto& p) { return p->stub.arrivals.size() == std::size_t{kEach}; })) {
      break;
    }
  }
  EXPECT_EQ(server.ClientCount(), std::size_t{kClients});
  for (const auto& peer : peers) EXPECT_TRUE(InOrder(peer->stub.arrivals, kEach));
}

}  // namespace
}  // namespace platform::net::testing
