// Which stub takes which body, and what reaches the bound operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/protocol/C2SStub.h"
#include "online/protocol/MessageMarshaler.h"
#include "online/protocol/S2CStub.h"
#include "tests/online/protocol/Bytes.h"
#include "tests/online/protocol/Describe.h"

namespace {

using platform::net::HostID;
using platform::net::ReceiveContext;
using protocol_test::Hex;
using protocol_test::Received;

// Produces a body of exactly two bytes. Every parameter read after it finds nothing left, which is
// how the registry test reaches each message without knowing its parameters.
std::vector<uint8_t> IdOnly(platform::net::RmiID id) {
  platform::net::Message message;
  message.WriteRmiID(id);
  return protocol_test::ToVector(message.Bytes());
}

// Puts the parts end to end in the order given, so a long body can be spelled as named pieces.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(RmiIdTables, RunConsecutivelyOverTheWholeRange) {
  // The sizes are asserted first because the loops below run to the table's own size and would
  // accept a shortened table.
  ASSERT_EQ(C2S::Common::RmiIDList.size(), 35u);
  ASSERT_EQ(S2C::Common::RmiIDList.size(), 47u);
  // Entry i must be the base plus i, which rules out gaps, repeats and disorder together: requests
  // run from 2001 to 2035 and notifications from 3001 to 3047.
  for (std::size_t i = 0; i < C2S::Common::RmiIDList.size(); ++i)
    EXPECT_EQ(C2S::Common::RmiIDList[i], 2001 + i);
  for (std::size_t i = 0; i < S2C::Common::RmiIDList.size(); ++i)
    EXPECT_EQ(S2C::Common::RmiIDList[i], 3001 + i);
  // The loops compare tables with numbers only. These three tie names to their places, so an entry
  // inserted or removed in the middle is noticed.
  EXPECT_EQ(C2S::Common::RequestBet, 2012);
  EXPECT_EQ(S2C::Common::NotifyGetMails, 3018);
  EXPECT_EQ(S2C::Common::NotifySetFace, 3047);
}

// Every message of each direction, sent as its ID alone, is taken by its own stub (read with all
// parameters at zero and refused by the default operation) and left alone by the other.
TEST(StubRegistry, EachStubTakesExactlyItsOwnIds) {
  C2S::Stub requests;
  S2C::Stub notifications;
  for (auto id : S2C::Common::RmiIDList) {
    // One message object is offered to both stubs in turn. The refusing stub must leave the read
    // offset at 0, or the next one would start reading past the ID.
    const auto message = Received(IdOnly(id));
    EXPECT_FALSE(requests.ProcessReceivedMessage(message, nullptr)) << id;
    EXPECT_EQ(message.GetReadOnlyMessage().ReadOffset(), 0u) << id;
    EXPECT_TRUE(notifications.ProcessReceivedMessage(message, nullptr)) << id;
  }
  for (auto id : C2S::Common::RmiIDList) {
    const auto message = Received(IdOnly(id));
    EXPECT_FALSE(notifications.ProcessReceivedMessage(message, nullptr)) << id;
    EXPECT_EQ(message.GetReadOnlyMessage().ReadOffset(), 0u) << id;
    EXPECT_TRUE(requests.ProcessReceivedMessage(message, nullptr)) << id;
  }
}

class S2CStubTest : public testing::Test {
 protected:
  S2C::Stub stub;
  int calls = 0;
};

TEST_F(S2CStubTest, IdsJustOutsideTheRangeAreRefusedAndTheEdgesTaken) {
  stub.NotifyGetServerTime = [&](HostID, const ReceiveContext&, double) {
    ++calls;
    return true;
  };
  stub.NotifySetFace = [&](HostID, const ReceiveContext&, int32_t, int8_t) {
    ++calls;
    return true;
  };
  // Two refusals lie one step outside 3001 to 3047. The other two are too short for a two-byte ID,
  // and "B9" is the first half of a valid one, so a half-read ID must not match or move the
  // offset.
  for (const char* refused : {"B8 0B", "E8 0B", "", "B9"}) {  // 3000, 3048, empty, one byte
    const auto message = Received(Hex(refused));
    EXPECT_FALSE(stub.ProcessReceivedMessage(message, nullptr)) << refused;
    EXPECT_EQ(message.GetReadOnlyMessage().ReadOffset(), 0u) << refused;
  }
  EXPECT_EQ(calls, 0);
  // Neither edge message carries parameters, yet both handlers run, with their arguments at zero.
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("B9 0B")), nullptr));  // 3001
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("E7 0B")), nullptr));  // 3047
  EXPECT_EQ(calls, 2);
}

TEST_F(S2CStubTest, NotifySubscribeStadiumCallsItsOperationWithNoParameters) {
  stub.NotifySubscribeStadium = [&](HostID remote, const ReceiveContext&) {
    // Received was given no host here, so this is its default sender.
    EXPECT_EQ(remote, 1);
    ++calls;
    return true;
  };
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C2 0B")), nullptr));
  EXPECT_EQ(calls, 1);
}

TEST_F(S2CStubTest, NotifyGetMailsCutAfterTheErrorDeliversAnEmptyList) {
  stub.NotifyGetMails = [&](HostID, const ReceiveContext&, int32_t error, const std::vector<Mail>& mails) {
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(mails.empty());
    ++calls;
    return true;
  };
  // The body stops after the ID and the four error bytes, so not even the list count is present. A
  // missing count reads as zero, and the message is delivered rather than rejected.
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("CA 0B 00 00 00 00")), nullptr));
  EXPECT_EQ(calls, 1);
}

// Writes a complete mail notification with error 0 and then drops cutBytes from its end. cutBytes
// must not exceed the body's length, because the subtraction is unsigned.
std::vector<uint8_t> MailsBody(const std::vector<Mail>& mails, std::size_t cutBytes = 0) {
  platform::net::Message body;
  body.WriteRmiID(S2C::Common::NotifyGetMails);
  body.Write(int32_t{0});
  MessageMarshaler::Write(body, mails);
  std::vector<uint8_t> bytes = protocol_test::ToVector(body.Bytes());
  bytes.resize(bytes.size() - cutBytes);
  return bytes;
}

// The stub keeps its argument storage between messages; no message may see what the one before held,
// and a message read inside a handler may not overwrite what that handler is looking at.
TEST_F(S2CStubTest, KeptArgumentsNeverShowInTheNextMessage) {
  const Mail longMail{1, "a long title", "writer", {2, 3, 4}, "long contents", 5.0, 6.0, true};
  const Mail shortMail{7, "t", "", {}, "c", 8.0, 9.0, false};
  std::vector<std::string> seen;
  stub.NotifyGetMails = [&](HostID, const ReceiveContext&, int32_t, const std::vector<Mail>& mails) {
    // The mails are turned into text inside the handler, since the reference points into storage
    // that the stub fills again for the next message.
    seen.push_back(protocol_test::Describe(mails));
    return true;
  };
  // The order matters: three long mails fill the kept storage, then a single short one must show
  // neither the extra elements nor the old text. Last, a cut message must show zeros where its own
  // bytes are missing.
  stub.ProcessReceivedMessage(Received(MailsBody({longMail, longMail, longMail})), nullptr);
  stub.ProcessReceivedMessage(Received(MailsBody({shortMail})), nullptr);
  stub.ProcessReceivedMessage(Received(MailsBody({shortMail, longMail}, 10)), nullptr);  // cut in the last
  Mail cut = longMail;
  // The 10 missing bytes are one for received_, eight for remainingAt_ and one of the eight in
  // createdAt_. A number with only seven of its bytes present reads as 0.0, not as a value built
  // from those seven.
  cut.createdAt_ = 0.0;
  cut.remainingAt_ = 0.0;
  cut.received_ = false;  // 10 bytes short: received_, remainingAt_ and a byte of createdAt_ missing
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], protocol_test::Describe(std::vector<Mail>{longMail, longMail, longMail}));
  EXPECT_EQ(seen[1], protocol_test::Describe(std::vector<Mail>{shortMail}));
  EXPECT_EQ(seen[2], protocol_test::Describe(std::vector<Mail>{shortMail, cut}));

  seen.clear();
  // The inner message arrives at this same handler, so the flag is set before the nested call;
  // otherwise each call would start another without end.
  bool nested = false;
  stub.NotifyGetMails = [&](HostID, const ReceiveContext&, int32_t, const std::vector<Mail>& mails) {
    if (!nested) {
      nested = true;
      // The outer mails reference is still in use while this second message of the same kind is
      // read, so the stub cannot put both into the same storage.
      stub.ProcessReceivedMessage(Received(MailsBody({shortMail})), nullptr);
    }
    seen.push_back(protocol_test::Describe(mails));
    return true;
  };
  stub.ProcessReceivedMessage(Received(MailsBody({longMail, longMail})), nullptr);
  ASSERT_EQ(seen.size(), 2u);
  // The inner call records its mails before the outer one reaches its own push_back, so the short
  // mail comes first although its message started later.
  EXPECT_EQ(seen[0], protocol_test::Describe(std::vector<Mail>{shortMail}));
  EXPECT_EQ(seen[1], protocol_test::Describe(std::vector<Mail>{longMail, longMail}));
}

TEST_F(S2CStubTest, NotifyLogonCutAfterGoldLeavesTheRestAtZero) {
  platform::net::Message body;
  // 3002 is the logon notification. The values that follow are written in the order the reader
  // expects and stop after gold, leaving the rest of User and both later parameters without bytes.
  body.WriteRmiID(3002);
  body.Write(int32_t{0});
  body.WriteText("Rider");
  body.Write(true);
  body.Write(45000.25);
  body.Write(45001.5);
  body.Write(int64_t{777});
  stub.NotifyLogon = [&](HostID, const ReceiveContext&, int32_t error, const User& user, int64_t userNo,
                         int8_t faceIndex) {
    EXPECT_EQ(error, 0);
    EXPECT_EQ(user.nickname_, "Rider");
    EXPECT_TRUE(user.termsAgreement_);
    EXPECT_EQ(user.recentRecharging_, 45001.5);
    EXPECT_EQ(user.gold_, 777);
    // From here on nothing was in the body. The zeros continue past the end of User into userNo
    // and faceIndex, so running out inside a nested type does not stop the parameters behind it
    // from being delivered.
    EXPECT_EQ(user.dia_, 0);
    EXPECT_EQ(user.mileage_, 0);
    EXPECT_EQ(user.exactaBettingNumber_, 0);
    EXPECT_EQ(userNo, 0);
    EXPECT_EQ(faceIndex, 0);
    ++calls;
    return true;
  };
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(protocol_test::ToVector(body.Bytes())), nullptr));
  EXPECT_EQ(calls, 1);
}

TEST_F(S2CStubTest, BytesAfterTheLastParameterAreIgnored) {
  stub.NotifyBet = [&](HostID, const ReceiveContext&, int32_t error) {
    EXPECT_EQ(error, 105);
    ++calls;
    return true;
  };
  // C6 0B is 3014 and 69 00 00 00 is 105. The three bytes after that belong to no parameter and
  // neither change the value nor make the message malformed.
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C6 0B 69 00 00 00 FF FF 07")), nullptr));
  EXPECT_EQ(calls, 1);
}

TEST_F(S2CStubTest, HostZeroIsStillDispatchedAndTheContextDescribesTheMessage) {
  int tag = 0;
  stub.NotifyBet = [&](HostID remote, const ReceiveContext& context, int32_t) {
    EXPECT_EQ(remote, 0);
    EXPECT_EQ(context.remote, 0);
    // The tag is the pointer given to ProcessReceivedMessage, handed through as it is; the address
    // is compared, not the number behind it.
    EXPECT_EQ(context.hostTag, &tag);
    EXPECT_EQ(context.encryptMode, platform::net::EncryptMode::Strong);
    EXPECT_FALSE(context.relayed);
    ++calls;
    return true;
  };
  const auto message =
      Received(Hex("C6 0B 00 00 00 00"), platform::net::kHostIDNone, platform::net::EncryptMode::Strong);
  EXPECT_TRUE(stub.ProcessReceivedMessage(message, &tag));
  EXPECT_EQ(calls, 1);
}

TEST_F(S2CStubTest, ARefusingOrEmptyOperationStillUsesTheMessageUp) {
  stub.NotifyBet = [&](HostID, const ReceiveContext&, int32_t) {
    ++calls;
    return false;
  };
  // The result answers whether the ID belonged to this stub, so it stays true when the handler
  // returns false.
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C6 0B 04 00 00 00")), nullptr));
  // Assigning nullptr leaves the operation without a target. The stub has to test for that before
  // calling, since invoking an empty std::function throws.
  stub.NotifyBet = nullptr;
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C6 0B 04 00 00 00")), nullptr));
  EXPECT_EQ(calls, 1);
}

TEST_F(S2CStubTest, CallObserversRunOnlyWhileProfiling) {
  std::vector<std::string> seen;
  stub.BeforeRmiInvocation = [&](const platform::net::BeforeRmiSummary& s) {
    seen.push_back("before " + std::to_string(s.rmiID));
  };
  stub.AfterRmiInvocation = [&](const platform::net::AfterRmiSummary& s) {
    seen.push_back("after " + std::to_string(s.rmiID));
  };
  stub.NotifyBet = [&](HostID, const ReceiveContext&, int32_t) {
    seen.push_back("call");
    return true;
  };
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C6 0B 00 00 00 00")), nullptr));
  stub.SetProfilingEnabled(true);
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(Hex("C6 0B 00 00 00 00")), nullptr));
  // The first message leaves only "call", although both observers were already bound. After
  // profiling is switched on, the second is framed by them in before, call, after order.
  EXPECT_EQ(seen, (std::vector<std::string>{"call", "before 3014", "call", "after 3014"}));
}

// Each body is malformed somewhere in its parameters: the stub takes it, and no operation runs.
TEST_F(S2CStubTest, MalformedBodiesReachNoOperation) {
  // Two empty account maps of nine bytes each: an eight-byte total and a one-byte count, both
  // zero. They bring the reader to the Quinella map, where the repeated key is.
  const std::vector<uint8_t> emptyWinShowMaps = Hex("00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00");
  // One 16-byte map entry: lanes 1 and 2 in two bytes each, an eight-byte amount of zero and the
  // float 1.0.
  const std::vector<uint8_t> pair12 = Hex("01 00 02 00  00 00 00 00 00 00 00 00  00 00 80 3F");
  // The cases cover bad lengths, bad counts and repeated map keys. Counts carry seven bits per
  // byte, lowest first, with the high bit meaning that more follow, so 82 80 C0 00 is 2 + 64 ×
  // 16,384 = 1,048,578 bytes.
  const struct {
    const char* what;
    std::vector<uint8_t> body;
  } cases[] = {
      {"text byte count negative", Hex("D0 0B 00 00 00 00 40")},
      {"text byte count over the limit", Hex("D0 0B 00 00 00 00 82 80 C0 00")},
      {"count of ten continuation bytes", Hex("C8 0B 01 00 FF FF FF FF FF FF FF FF FF FF 00")},
      {"huge list count in a short body", Hex("CA 0B 00 00 00 00 80 80 80 80 80 20 00 00")},
      {"stadium number repeated", Hex("BF 0B 02 01 00 01 00 00 00 00 00 00 00 00 00 00 00  01 00 02 00 00 00 "
                                      "00 00 00 00 00 00 00 00")},
      {"Quinella pair repeated", Join({Hex("C4 0B"), emptyWinShowMaps, Hex("00 00 00 00 00 00 00 00 02"),
                                       pair12, pair12, Hex("00 00 00 00 00 00 00 00 00")})},
  };
  // Only whether a handler runs matters here, so a generic parameter pack accepts any operation's
  // arguments without naming them.
  stub.NotifyPayload = [&](auto&&...) {
    ++calls;
    return true;
  };
  stub.NotifyFinishRacing = [&](auto&&...) {
    ++calls;
    return true;
  };
  stub.NotifyGetMails = [&](auto&&...) {
    ++calls;
    return true;
  };
  stub.NotifyGetStadiumStates = [&](auto&&...) {
    ++calls;
    return true;
  };
  stub.NotifyAccounts = [&](auto&&...) {
    ++calls;
    return true;
  };
  for (const auto& c : cases) {
    // A malformed message still counts as taken, because its ID was recognised.
    EXPECT_TRUE(stub.ProcessReceivedMessage(Received(c.body), nullptr)) << c.what;
    // The counter is never reset between cases, so once one handler has run, every later case
    // fails too; the first one named is the culprit.
    EXPECT_EQ(calls, 0) << c.what;
  }
}

// The pair is compared in order, so (1, 2) and (2, 1) may stand in one map, while the same pair
// twice in the same order is refused as malformed.
TEST_F(S2CStubTest, LanePairsInEitherOrderAreDistinctKeys) {
  stub.NotifyAccounts = [&](HostID, const ReceiveContext&, const WinAccountMap&, const ShowAccountMap&,
                            const QuinellaAccountMap& quinella, const ExactaAccountMap& exacta) {
    EXPECT_EQ(quinella.total_, 9);
    EXPECT_EQ(quinella.accounts_.Count(), 2u);
    // KeyAt follows the order in which the entries stood in the body.
    EXPECT_EQ(quinella.accounts_.KeyAt(0), LanePair(1, 2));
    EXPECT_EQ(quinella.accounts_.KeyAt(1), LanePair(2, 1));
    // 00 00 00 40 is the float 2.0, while the entry for (1, 2) holds 1.0, so a lookup that ignored
    // lane order could return the wrong one.
    EXPECT_EQ(quinella.accounts_.Find(LanePair(2, 1))->Second, 2.0f);
    EXPECT_EQ(exacta.accounts_.Count(), 0u);
    ++calls;
    return true;
  };
  // After the ID come the two empty win and show maps, then Quinella with total 9 and count 2
  // followed by two 16-byte entries, and last an empty Exacta map of nine bytes.
  const auto body =
      Join({Hex("C4 0B"), Hex("00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00"),
            Hex("09 00 00 00 00 00 00 00 02"), Hex("01 00 02 00  00 00 00 00 00 00 00 00  00 00 80 3F"),
            Hex("02 00 01 00  00 00 00 00 00 00 00 00  00 00 00 40"), Hex("00 00 00 00 00 00 00 00 00")});
  EXPECT_TRUE(stub.ProcessReceivedMessage(Received(body), nullptr));
  EXPECT_EQ(calls, 1);
}

// A request that comes to the client is no notification: S2C leaves it, C2S reads it in full and its
// default operation drops it.
TEST(ClientSide, RequestArrivingFromTheServerIsReadInFullAndDropped) {
  S2C::Stub notifications;
  C2S::Stub requests;
  const auto message = Received(Hex("DC 07  03 00  00 00  01  05 00  E8 03 00 00 00 00 00 00"));
  EXPECT_FALSE(notifications.ProcessReceivedMessage(message, nullptr));
  // The refusal must not consume anything, because the same message object goes to the second stub
  // next.
  EXPECT_EQ(message.GetReadOnlyMessage().ReadOffset(), 0u);
  EXPECT_TRUE(requests.ProcessReceivedMessage(message, nullptr));
  // Reaching the end shows that the parameters really were decoded before the unbound operation
  // dropped them, not skipped once the ID was known.
  EXPECT_TRUE(message.GetReadOnlyMessage().AtEnd());
}

TEST(ServerSide, RequestBetReachesItsBoundOperation) {
  C2S::Stub requests;
  int calls = 0;
  requests.RequestBet = [&](HostID remote, const ReceiveContext&, int16_t stadiumNo, const Betting& betting) {
    EXPECT_EQ(remote, 7);
    EXPECT_EQ(stadiumNo, 3);
    EXPECT_EQ(betting.type_, 0);
    EXPECT_EQ(betting.laneNos_, std::vector<int16_t>{5});
    EXPECT_EQ(betting.bet_, 1000);
    ++calls;
    return true;
  };
  // The trailing 7 is the sending host, which has to reach the handler as its remote argument.
  EXPECT_TRUE(requests.ProcessReceivedMessage(
      Received(Hex("DC 07  03 00  00 00  01  05 00  E8 03 00 00 00 00 00 00"), 7), nullptr));
  EXPECT_EQ(calls, 1);
}

}  // namespace
