// A message sent by one side's proxy arrives at the other side's stub with every parameter intact.
#include <gtest/gtest.h>

#include "online/protocol/C2SProxy.h"
#include "online/protocol/C2SStub.h"
#include "online/protocol/S2CProxy.h"
#include "online/protocol/S2CStub.h"
#include "tests/online/protocol/Bytes.h"
#include "tests/online/protocol/CapturingEndpoint.h"
#include "tests/online/protocol/Describe.h"

namespace {

using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::SendOption;
using protocol_test::Describe;

// Both directions are wired at once: server and notify feed clientStub, client and request feed
// serverStub. No network lies between them; a body moves only when a test calls Deliver.
class ProxyToStubTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.AttachProxy(notify));
    ASSERT_TRUE(client.AttachProxy(request));
  }

  // Offers the last body that the endpoint was handed to a stub, as if it came from host 1.
  template <typename Stub>
  void Deliver(protocol_test::CapturingEndpoint& from, Stub& stub) {
    // The assertion guards back(), which needs at least one element. It leaves only this helper,
    // not the test, so the call count checked afterwards still has to catch a message that never
    // arrived.
    ASSERT_FALSE(from.sent.empty());
    // A true result says only that the stub took the message. It does not show that the bound
    // operation ran or what it returned.
    EXPECT_TRUE(stub.ProcessReceivedMessage(protocol_test::Received(from.sent.back().body), nullptr));
  }

  protocol_test::CapturingEndpoint server;
  protocol_test::CapturingEndpoint client;
  S2C::Proxy notify;
  C2S::Proxy request;
  S2C::Stub clientStub;
  C2S::Stub serverStub;
  // The expectations sit inside the handlers and would pass unnoticed if a handler were never
  // called. Checking for exactly 1 afterwards closes that gap.
  int calls = 0;
};

TEST_F(ProxyToStubTest, NotifyLogon) {
  // The numbers all differ, so two fields swapped between writer and reader change the described
  // text and fail the comparison.
  const User user{"Ann", true, 45000.5, 45001.25, 12345, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  clientStub.NotifyLogon = [&](HostID, const ReceiveContext&, int32_t error, const User& got, int64_t userNo,
                               int8_t faceIndex) {
    EXPECT_EQ(error, 4);
    EXPECT_EQ(Describe(got), Describe(user));
    // This value does not fit in 32 bits, so a parameter narrowed on either side would lose its
    // upper part.
    EXPECT_EQ(userNo, 900'000'000'001);
    EXPECT_EQ(faceIndex, 12);
    ++calls;
    return true;
  };
  ASSERT_TRUE(notify.NotifyLogon(1, SendOption::Reliable, 4, user, 900'000'000'001, int8_t{12}));
  Deliver(server, clientStub);
  EXPECT_EQ(calls, 1);
}

TEST_F(ProxyToStubTest, NotifyBuyProductKeepsItsMixedWidthsApart) {
  clientStub.NotifyBuyProduct = [&](HostID, const ReceiveContext&, int32_t error, int32_t productNo,
                                    int32_t dia, int64_t gold, int32_t mileage) {
    EXPECT_EQ(error, 0);
    EXPECT_EQ(productNo, 21);
    EXPECT_EQ(dia, 22);
    // Gold is the only 64-bit value among 32-bit neighbours. Were it read as four bytes, mileage
    // would start in the middle of it and no longer be 24.
    EXPECT_EQ(gold, 23'000'000'000);
    EXPECT_EQ(mileage, 24);
    ++calls;
    return true;
  };
  ASSERT_TRUE(notify.NotifyBuyProduct(1, SendOption::Reliable, 0, 21, 22, 23'000'000'000, 24));
  Deliver(server, clientStub);
  EXPECT_EQ(calls, 1);
}

TEST_F(ProxyToStubTest, NotifyGetReplay) {
  Replay replay;
  // The fractions here and below, such as 0.5, -3.25 and 70.5, are exact in binary floating point,
  // so the round trip can be compared as text with no tolerance.
  replay.frames_.push_back({0.5f, {Horse{2, {10.5f, -3.25f}, true, false}}});
  replay.records_ = {Record{2, 70.5f}};
  replay.payoutRatio_ = {1.25f, {1.5f}, 2.75f, 3.5f};
  RepalyBettingData betting;
  // Both betting maps use the same lane pair with different values, so entries that end up in the
  // wrong map show in the description.
  betting.quinellaPayoutRatio_.Add({2, 5}, {1000, 4.5f});
  betting.goldQunella_.Add({2, 5}, 300);
  clientStub.NotifyGetReplay = [&](HostID, const ReceiveContext&, const Replay& gotReplay,
                                   const RepalyBettingData& gotBetting) {
    EXPECT_EQ(Describe(gotReplay), Describe(replay));
    EXPECT_EQ(Describe(gotBetting), Describe(betting));
    ++calls;
    return true;
  };
  ASSERT_TRUE(notify.NotifyGetReplay(1, SendOption::Reliable, replay, betting));
  Deliver(server, clientStub);
  EXPECT_EQ(calls, 1);
}

TEST_F(ProxyToStubTest, RequestTransactAtTheServer) {
  serverStub.RequestTransact = [&](HostID, const ReceiveContext&, const std::string& packageName,
                                   const std::string& productId, const std::string& token) {
    EXPECT_EQ(packageName, "com.example.gallop");
    EXPECT_EQ(productId, "dia_100");
    // The ö and € take two and three bytes in UTF-8 but two each on the wire, so this text passes
    // only if it is converted both ways and its length is counted in wire bytes.
    EXPECT_EQ(token, "tök€n");
    ++calls;
    return true;
  };
  ASSERT_TRUE(request.RequestTransact(1, SendOption::Reliable, "com.example.gallop", "dia_100", "tök€n"));
  Deliver(client, serverStub);
  EXPECT_EQ(calls, 1);
}

}  // namespace
