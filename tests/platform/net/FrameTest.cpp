// The framing: cutting a stream into frames, refusing bad ones, and the numbering of a session.
#include <gtest/gtest.h>

#include <vector>

#include "platform/net/ByteQueue.h"
#include "platform/net/Frame.h"
#include "platform/net/ReliableChannel.h"

namespace platform::net::frame {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the framing on bytes in memory, without a connection. The Append functions write frames
// into a ByteQueue, a Reader cuts such a stream back into frames, and the Parse functions check
// the payload of each type. The last test drives a ReliableChannel alone: it numbers and keeps
// sent messages until they are acknowledged, and judges arriving sequence numbers.
Bytes BytesOf(const ByteQueue& queue) {
  return {queue.Bytes().begin(), queue.Bytes().end()};
}

TEST(Frame, WireForms) {
  ByteQueue out;
  const Bytes body = {0xD1, 0x07};
  AppendMessage(out, 0x0102, body);
  AppendAck(out, 3);
  AppendPing(out);
  AppendBye(out, ByeReason::ClientLeaves);
  // Each frame starts with a 4-byte little-endian length that counts the type byte and the
  // payload, but not itself. For the message that is 1 + 8 (sequence) + 2 (body) = 11, or 0x0B.
  const Bytes expected = {
      0x0B, 0x00, 0x00, 0x00, 0x10, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xD1, 0x07,  // message 0x102
      0x09, 0x00, 0x00, 0x00, 0x11, 0x03, 0,    0, 0, 0, 0, 0, 0,              // ack 3
      0x01, 0x00, 0x00, 0x00, 0x12,                                            // ping
      0x02, 0x00, 0x00, 0x00, 0x13, 0x01,                                      // bye
  };
  EXPECT_EQ(BytesOf(out), expected);
}

TEST(Frame, ReaderCutsAStreamFedByteByByte) {
  ByteQueue out;
  Hello hello;
  hello.protocol.bytes[0] = 0xAB;
  hello.recovery = true;
  AppendHello(out, hello);
  AppendMessage(out, 1, Bytes{});
  AppendMessage(out, 2, Bytes(100, 0x5A));

  Reader reader(1000);
  std::vector<Frame> frames;
  std::vector<Bytes> payloads;
  for (const std::uint8_t byte : out.Bytes()) {
    reader.Append({&byte, 1});
    Frame frame;
    // Next is called until it stops giving frames, as one Append may complete a frame or leave it
    // partial.
    while (reader.Next(frame) == Reader::Status::Frame) {
      frames.push_back(frame);
      // The payload is copied before the reader is given more bytes; the checks below parse only
      // these copies.
      payloads.emplace_back(frame.payload.begin(), frame.payload.end());
    }
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].type, Type::Hello);
  const auto parsed = ParseHello(payloads[0]);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->protocol, hello.protocol);
  EXPECT_TRUE(parsed->recovery);
  const auto first = ParseMessage(payloads[1]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->sequence, 1u);
  EXPECT_TRUE(first->body.empty());
  const auto second = ParseMessage(payloads[2]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body.size(), 100u);
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(Frame, ReaderRefusesBadHeadersAtOnce) {
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"zero length", {0x00, 0x00, 0x00, 0x00}},
      {"over the cap", {0x66, 0x00, 0x00, 0x00}},  // 101 > 1 + 100: refused before the payload arrives
      {"unknown type", {0x01, 0x00, 0x00, 0x00, 0x7E}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader(100);
    reader.Append(c.bytes);
    Frame frame;
    EXPECT_EQ(reader.Next(frame), Reader::Status::Violation);
    // This is a valid ping, yet it is refused too: after a violation the reader cannot know where
    // the next frame starts.
    reader.Append(Bytes{0x01, 0x00, 0x00, 0x00, 0x12});
    EXPECT_EQ(reader.Next(frame), Reader::Status::Violation);  // broken for good
  }
  // The cap limits the payload, and the type byte comes on top: a length field of 101 still
  // passes, while 102 (0x66) above does not.
  Reader atCap(100);
  ByteQueue out;
  AppendMessage(out, 1, Bytes(92, 0));  // payload 8 + 92 = 100
  atCap.Append(out.Bytes());
  Frame frame;
  EXPECT_EQ(atCap.Next(frame), Reader::Status::Frame);
}

TEST(Frame, ControlPayloadsMustHaveTheirSize) {
  // Each payload here is one byte off or cut short: a sequence takes 8 bytes, a message at least
  // 8, a bye one and a ping none.
  EXPECT_FALSE(ParseWelcome(Bytes(19, 0)));
  EXPECT_FALSE(ParseSequence(Bytes(9, 0)));
  EXPECT_FALSE(ParseMessage(Bytes(7, 0)));
  EXPECT_FALSE(ParseBye(Bytes{}));
  EXPECT_FALSE(ParsePing(Bytes{0}));
  EXPECT_FALSE(ParseHello(Bytes{kFramingVersion, 0}));
  // Another framing version is told apart from a broken hello.
  const auto newer = ParseHello(Bytes{2, 0xFF});
  // With a foreign version the rest of the payload is not judged, so two bytes are enough to learn
  // the version.
  ASSERT_TRUE(newer);
  EXPECT_EQ(newer->version, 2);
}

TEST(ReliableChannel, KeepsUntilAcknowledgedAndDropsRepeats) {
  ReliableChannel channel;
  channel.Keep(Bytes{1});
  channel.Keep(Bytes{2, 2});
  channel.Keep(Bytes{3, 3, 3});
  EXPECT_EQ(channel.LastSent(), 3u);
  const std::size_t all = channel.KeptBytes();
  EXPECT_TRUE(channel.Acknowledge(1));
  // Kept bytes count whole frames, not just bodies, so acknowledging the one-byte body also frees
  // its framing.
  EXPECT_EQ(channel.KeptBytes(), all - (kLengthBytes + kMessageOverhead + 1));
  EXPECT_FALSE(channel.Acknowledge(4));  // never sent
  // Acknowledging is cumulative: 3 releases both 2 and 3.
  EXPECT_TRUE(channel.Acknowledge(3));
  EXPECT_EQ(channel.KeptBytes(), 0u);

  EXPECT_EQ(channel.Arrive(1), ReliableChannel::Arrival::Deliver);
  EXPECT_EQ(channel.Arrive(1), ReliableChannel::Arrival::Duplicate);
  // A gap does not move the expected number on, so 2 is still delivered next.
  EXPECT_EQ(channel.Arrive(3), ReliableChannel::Arrival::Gap);
  EXPECT_EQ(channel.Arrive(2), ReliableChannel::Arrival::Deliver);
  EXPECT_TRUE(channel.AckDue());
  channel.AckSent();
  EXPECT_FALSE(channel.AckDue());
}

}  // namespace
}  // namespace platform::net::frame
