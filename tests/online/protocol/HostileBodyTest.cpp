// What a hostile body can cost: a list count that claims more elements than the body holds is refused,
// and the largest count accepted costs a small multiple of the body, whatever the element type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "online/protocol/S2CStub.h"
#include "tests/online/protocol/Bytes.h"
#include "tests/support/CountingAllocator.h"

namespace {

using platform::net::Message;

constexpr std::size_t kTailBytes = 1 << 20;
// Bytes of memory a decoded body may hold per byte of body (a list of empty frames is the worst: a
// frame is 5 bytes on the wire and 32 in memory).
constexpr std::size_t kMaxCostPerByte = 8;

struct HostileList {
  const char* name;
  std::vector<uint8_t> prefix;  // the ID and every value before the list's count
  std::size_t smallestElement;  // wire bytes of an all-zero element
};

std::vector<uint8_t> Prefix(platform::net::RmiID id, std::string_view hexAfterId = "") {
  Message message;
  message.WriteRmiID(id);
  message.WriteBytes(protocol_test::Hex(hexAfterId));
  return protocol_test::ToVector(message.Bytes());
}

// The prefix, the count, then zeros: all-zero elements read as valid empty records.
std::vector<uint8_t> Body(const HostileList& list, std::size_t count) {
  Message message;
  message.WriteBytes(list.prefix);
  message.WriteScalar(static_cast<int64_t>(count));
  std::vector<uint8_t> body = protocol_test::ToVector(message.Bytes());
  body.resize(body.size() + kTailBytes, 0);
  return body;
}

const std::vector<HostileList>& Lists() {
  static const std::vector<HostileList> lists = {
      {"mails", Prefix(S2C::Common::NotifyGetMails, "00 00 00 00"), 44},
      {"entrants", Prefix(S2C::Common::NotifyGetStadium, std::string(std::size_t{2} * 24, '0')), 36},
      {"frames", Prefix(S2C::Common::NotifyGetReplay), 5},
      {"bettings", Prefix(S2C::Common::NotifyBettings), 11},
      {"payouts", Prefix(S2C::Common::NotifyPayoutList, "00 00 00 00"), 51},
      {"friends", Prefix(S2C::Common::NotifyFriendList, "00 00 00 00"), 12},
  };
  return lists;
}

std::size_t PeakWhileDecoding(const std::vector<uint8_t>& body) {
  S2C::Stub stub;
  const auto received = protocol_test::Received(body);
  AllocationCounter counter;
  stub.ProcessReceivedMessage(received, nullptr);
  return counter.PeakBytes();
}

TEST(HostileBody, ACountOfOneElementPerByteIsRefusedWithoutAllocatingForIt) {
  for (const HostileList& list : Lists()) {
    const std::vector<uint8_t> body = Body(list, kTailBytes);
    EXPECT_LE(PeakWhileDecoding(body), body.size()) << list.name;
  }
}

TEST(HostileBody, TheLargestAcceptedCountCostsASmallMultipleOfTheBody) {
  for (const HostileList& list : Lists()) {
    const std::vector<uint8_t> body = Body(list, kTailBytes / list.smallestElement);
    EXPECT_LE(PeakWhileDecoding(body), kMaxCostPerByte * body.size()) << list.name;
  }
}

TEST(HostileBody, MailListIsDeliveredOnlyWhenEveryMailCanFit) {
  const HostileList& mails = Lists().front();
  S2C::Stub stub;
  std::size_t delivered = 0;
  int calls = 0;
  stub.NotifyGetMails = [&](platform::net::HostID, const platform::net::ReceiveContext&, int32_t,
                            const std::vector<Mail>& list) {
    ++calls;
    delivered = list.size();
    return true;
  };
  stub.ProcessReceivedMessage(protocol_test::Received(Body(mails, kTailBytes / 44 + 1)), nullptr);
  EXPECT_EQ(calls, 0);
  stub.ProcessReceivedMessage(protocol_test::Received(Body(mails, kTailBytes / 44)), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(delivered, kTailBytes / 44);
}

}  // namespace
