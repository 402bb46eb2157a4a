// Attaching proxies and stubs, and how received messages reach the stubs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LoopbackFixture.h"

namespace platform::net::testing {
namespace {

class ListProxy final : public ProxyBase {
 public:
  explicit ListProxy(std::vector<RmiID> ids) : ids_(std::move(ids)) {}
  std::span<const RmiID> GetRmiIDList() const override { return ids_; }

 private:
  std::vector<RmiID> ids_;
};

// Takes the messages whose first ID it holds; counts what it was offered.
class ListStub final : public StubBase {
 public:
  explicit ListStub(std::vector<RmiID> ids) : ids_(std::move(ids)) {}
  std::span<const RmiID> GetRmiIDList() const override { return ids_; }
  bool ProcessReceivedMessage(const ReceivedMessage& message, void* hostTag) override {
    ++offered;
    lastTag = hostTag;
    Message& body = message.GetReadOnlyMessage();
    const std::size_t start = body.ReadOffset();
    RmiID id = 0;
    if (body.ReadRmiID(id) && std::find(ids_.begin(), ids_.end(), id) != ids_.end()) {
      taken.push_back(id);
      return true;
    }
    body.SetReadOffset(start);
    return false;
  }
  int offered = 0;
  void* lastTag = nullptr;
  std::vector<RmiID> taken;

 private:
  std::vector<RmiID> ids_;
};

TEST(Attach, RefusesReservedAndHeldIDs) {
  Client client;
  std::vector<std::string> errors;
  client.OnError = [&](const ErrorInfo& info) {
    EXPECT_EQ(info.type, ErrorType::AttachRefused);
    errors.push_back(info.comment);
  };
  ListProxy first({2001, 2002}), clash({2002, 2003}), reservedLow({0}), reservedHigh({60000});
  ListStub stub({2001, 2002}), clashingStub({3001, 2001});
  EXPECT_TRUE(client.AttachProxy(first));
  EXPECT_FALSE(client.AttachProxy(clash));
  EXPECT_FALSE(client.AttachProxy(reservedLow));
  EXPECT_FALSE(client.AttachProxy(reservedHigh));
  EXPECT_FALSE(client.AttachProxy(first));  // already attached
  // Stubs and proxies hold their IDs apart: a stub may hold what a proxy holds.
  EXPECT_TRUE(client.AttachStub(stub));
  EXPECT_FALSE(client.AttachStub(clashingStub));
  EXPECT_EQ(clash.AttachedEndpoint(), nullptr);
  EXPECT_EQ(first.AttachedEndpoint(), &client);
  EXPECT_TRUE(errors.empty());  // told at the next pump, not inside the call
  client.Pump();
  EXPECT_EQ(errors.size(), 5u);
  // Once detached, its IDs are free again.
  client.DetachProxy(first);
  EXPECT_TRUE(client.AttachProxy(clash));
}

TEST(Attach, LifetimesAreIndependent) {
  ListProxy proxy({2001});
  {
    Client client;
    ASSERT_TRUE(client.AttachProxy(proxy));
    {
      ListStub stub({3001});
      ASSERT_TRUE(client.AttachStub(stub));
    }  // a destroyed stub detaches itself
    ListStub again({3001});
    EXPECT_TRUE(client.AttachStub(again));
  }
  EXPECT_EQ(proxy.AttachedEndpoint(), nullptr);
  const HostID remotes[] = {kHostIDServer};
  EXPECT_FALSE(proxy.RmiSend(remotes, SendOption::Reliable, Message(), "", 2001));
}

using Dispatch = Loopback;

TEST_F(Dispatch, StubsAreOfferedInAttachOrder) {
  ListStub first({4001}), second({4001, 4002});
  client.DetachStub(clientStub);
  ASSERT_TRUE(client.AttachStub(first));
  ASSERT_FALSE(client.AttachStub(second));  // 4001 is held
  ListStub later({4002});
  ASSERT_TRUE(client.AttachStub(later));
  int tag = 0;
  client.SetHostTag(kHostIDServer, &tag);
  StartServer();
  Join();
  for (const RmiID id : {RmiID{4001}, RmiID{4002}, RmiID{4003}}) {
    Message body;
    body.WriteRmiID(id);
    const HostID to[] = {joinedHosts[0]};
    ASSERT_TRUE(server.Send(to, SendOption::Reliable, body, id));
  }
  ASSERT_TRUE(PumpUntil([&] { return first.offered == 3; }));
  EXPECT_EQ(first.taken, std::vector<RmiID>{4001});
  EXPECT_EQ(later.taken, std::vector<RmiID>{4002});
  EXPECT_EQ(later.offered, 2);
  EXPECT_EQ(later.lastTag, &tag);
  EXPECT_EQ(warnings.size(), 1u);  // nobody took 4003
}

TEST_F(Dispatch, DisconnectInsideAHandlerStopsDelivery) {
  StartServer();
  Join();
  clientStub.onArrival = [&](const Arrival& arrival) {
    if (arrival.index == 2) client.Disconnect();
  };
  for (std::int32_t i = 0; i < 10; ++i) ASSERT_TRUE(serverProxy.Send(joinedHosts[0], i));
  // All ten are sent at once, so they usually arrive in one pump: the rest must still not be delivered.
  ASSERT_TRUE(PumpUntil([&] { return client.GetState() == Client::State::Disconnected; }));
  PumpFor(100ms);
  EXPECT_TRUE(InOrder(clientStub.arrivals, 3));
  EXPECT_TRUE(leaves.empty());
  ASSERT_EQ(leftHosts.size(), 1u);
  EXPECT_EQ(leftHosts[0].type, ErrorType::ClosedByRemote);
}

TEST_F(Dispatch, ThrowingHandlerGoesToTheExceptionCallback) {
  StartServer();
  Join();
  clientStub.onArrival = [](const Arrival& arrival) {
    if (arrival.index == 0) throw std::runtime_error("handler failed");
  };
  std::vector<std::string> caught;
  client.OnException = [&](const std::exception& thrown) { caught.emplace_back(thrown.what()); };
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 0));
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 1));
  ASSERT_TRUE(PumpUntil([&] { return clientStub.arrivals.size() == 2; }));
  EXPECT_EQ(caught, std::vector<std::string>{"handler failed"});

  // Without the callback the exception leaves the pump, and delivery goes on at the next one.
  client.OnException = nullptr;
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 0));
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 1));
  bool thrown = false;
  ASSERT_TRUE(PumpUntil([&] {
    try {
      client.Pump();
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    return clientStub.arrivals.size() == 4;
  }));
  EXPECT_TRUE(thrown);
}

}  // namespace
}  // namespace platform::net::testing
