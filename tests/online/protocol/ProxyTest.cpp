// Request bodies as the server must see them, typed from the protocol's worked examples.
#include <gtest/gtest.h>

#include <string>

#include "online/protocol/C2SProxy.h"
#include "online/protocol/S2CProxy.h"
#include "tests/online/protocol/Bytes.h"
#include "tests/online/protocol/CapturingEndpoint.h"

namespace {

using platform::net::kHostIDServer;
using platform::net::SendOption;
using protocol_test::Hex;

// The endpoint stores what the proxy hands it, so each test makes one typed call and compares the
// stored body and addressing with bytes written by hand.
class ProxyTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(endpoint.AttachProxy(proxy)); }

  const protocol_test::CapturingEndpoint::Sent& OnlySent() {
    EXPECT_EQ(endpoint.sent.size(), 1u);
    return endpoint.sent.back();
  }

  protocol_test::CapturingEndpoint endpoint;
  C2S::Proxy proxy;
};

TEST_F(ProxyTest, RequestBetBody) {
  Betting betting;
  betting.type_ = 0;
  betting.laneNos_ = {5};
  betting.bet_ = 1000;
  EXPECT_TRUE(proxy.RequestBet(kHostIDServer, SendOption::Reliable, 3, betting));
  // Numbers go low byte first: DC 07 is 0x07DC, the ID 2012. Then come stadium 3 and type 0 in two
  // bytes each, a one-byte lane count of 1, lane 5 in two bytes, and 1000 (0x03E8) in eight.
  EXPECT_EQ(OnlySent().body, Hex("DC 07  03 00  00 00  01  05 00  E8 03 00 00 00 00 00 00"));
  EXPECT_EQ(OnlySent().rmiID, 2012);
  EXPECT_EQ(OnlySent().remotes, std::vector<platform::net::HostID>{kHostIDServer});
}

TEST_F(ProxyTest, RequestLogonBody) {
  EXPECT_TRUE(proxy.RequestLogon(kHostIDServer, SendOption::Reliable, "abc", 1));
  // The length before the text counts bytes, not characters: "abc" takes two bytes per character,
  // hence 06. The final 1 is two bytes wide.
  EXPECT_EQ(OnlySent().body, Hex("D2 07 06 61 00 62 00 63 00 01 00"));
}

TEST_F(ProxyTest, RequestGetServerTimeIsItsIdAloneAndKeepsTheSendOption) {
  EXPECT_TRUE(proxy.RequestGetServerTime(kHostIDServer, SendOption::SecureReliable));
  EXPECT_EQ(OnlySent().body, Hex("D1 07"));
  EXPECT_EQ(OnlySent().option.encryptMode, platform::net::EncryptMode::Strong);
}

TEST_F(ProxyTest, RequestSetFaceWithMinusOne) {
  EXPECT_TRUE(proxy.RequestSetFace(kHostIDServer, SendOption::Reliable, int8_t{-1}));
  EXPECT_EQ(OnlySent().body, Hex("F3 07 FF"));
}

TEST_F(ProxyTest, ParametersFollowInTableOrder) {
  EXPECT_TRUE(proxy.RequestTransact(kHostIDServer, SendOption::Reliable, "p", "q", ""));
  // Three different texts make a swapped order visible. The empty one still costs its length byte,
  // 00, so the reader knows it was there.
  EXPECT_EQ(OnlySent().body, Hex("E4 07  02 70 00  02 71 00  00"));
}

TEST_F(ProxyTest, HostListFormSendsOneBodyToEveryHost) {
  const std::vector<platform::net::HostID> hosts = {3, 4, 9};
  EXPECT_TRUE(proxy.RequestMyDetail(hosts, SendOption::Reliable, int64_t{-2}));
  // OnlySent also checks that there is a single entry, so three hosts mean one send carrying three
  // remotes, not three sends.
  EXPECT_EQ(OnlySent().remotes, hosts);
  EXPECT_EQ(OnlySent().body, Hex("F2 07 FE FF FF FF FF FF FF FF"));
}

TEST_F(ProxyTest, TextOverTheLimitIsNotSent) {
  // At two bytes per character this text needs 2,097,154 bytes. It has to be refused before
  // anything reaches the endpoint, which is why the list is checked for emptiness as well as the
  // result.
  const std::string tooLong(1'048'577, 'x');
  EXPECT_FALSE(proxy.RequestSetNickname(kHostIDServer, SendOption::Reliable, tooLong));
  EXPECT_TRUE(endpoint.sent.empty());
  // The longest text that a reader takes still goes.
  const std::string longest(platform::net::kMaxTextBytes / 2, 'x');
  EXPECT_TRUE(proxy.RequestSetNickname(kHostIDServer, SendOption::Reliable, longest));
}

TEST(ProxyUnattached, SendFails) {
  C2S::Proxy proxy;
  EXPECT_FALSE(proxy.RequestGetServerTime(kHostIDServer, SendOption::Reliable));
}

TEST(ProxyIdTables, AreTheCommonTablesThemselves) {
  C2S::Proxy requests;
  S2C::Proxy notifications;
  // Comparing the data pointers proves that both names lead to the same storage; an equal copy of
  // the table would fail.
  EXPECT_EQ(requests.GetRmiIDList().data(), C2S::Common::RmiIDList.data());
  EXPECT_EQ(notifications.GetRmiIDList().data(), S2C::Common::RmiIDList.data());
}

}  // namespace
