// A server faced with peers that do not follow the framing: it drops them and carries on.
#include <gtest/gtest.h>
#include <poll.h>

#include "LoopbackFixture.h"
#include "platform/net/Frame.h"
#include "platform/net/Socket.h"

namespace platform::net::testing {
namespace {

using Hostile = Loopback;

// A TCP peer that writes whatever bytes it is given.
class RawPeer {
 public:
  explicit RawPeer(std::uint16_t port) {
    std::vector<Address> addresses;
    EXPECT_EQ(Resolve("127.0.0.1", port, addresses).type, ErrorType::Ok);
    EXPECT_EQ(StartConnect(addresses.at(0), socket_).type, ErrorType::Ok);
    // StartConnect can return before the connection is up, and a socket turns writable once it is,
    // so the first Write does not come too early.
    pollfd entry{socket_.Fd(), POLLOUT, 0};
    ::poll(&entry, 1, 1000);
  }
  void Write(const ByteQueue& bytes) { EXPECT_EQ(SendSome(socket_, bytes.Bytes()).bytes, bytes.Size()); }
  // Bytes the server sent, read for up to a while.
  std::vector<std::uint8_t> ReadSome(Server& server) {
    std::vector<std::uint8_t> got;
    // The server runs on this same thread and has to be pumped for an answer to appear. The loop
    // ends at the first bytes received, and an empty result means that 50 rounds brought nothing.
    for (int i = 0; i < 50 && got.empty(); ++i) {
      server.Pump(2ms);
      std::uint8_t buffer[256];
      const IoResult result = Receive(socket_, buffer);
      if (result.status == IoStatus::Done) got.assign(buffer, buffer + result.bytes);
    }
    return got;
  }

 private:
  Socket socket_;
};

ByteQueue HelloFrame() {
  ByteQueue out;
  frame::AppendHello(out, {frame::kFramingVersion, kProtocol, false});
  return out;
}

TEST_F(Hostile, BrokenSessionsEndAndTheServerCarriesOn) {
  StartServer();
  const struct {
    const char* name;
    std::function<ByteQueue()> after;  // written after a hello
  } cases[] = {
      {"a gap in the numbers",
       [] {
         ByteQueue out;
         frame::AppendMessage(out, 5, std::vector<std::uint8_t>{1, 2});
         return out;
       }},
      {"a length over the cap",
       [] {
         ByteQueue out;
         // Read little-endian, the first four bytes announce 2147483647 bytes. No body follows, so
         // the server has to refuse on the header instead of waiting for the rest.
         const std::uint8_t header[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x10};
         out.Append(header);
         return out;
       }},
      {"a second hello", [] { return HelloFrame(); }},
      {"an ack of nothing sent",
       [] {
         ByteQueue out;
         frame::AppendAck(out, 1);
         return out;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists grow across cases. Without clearing them, the waits below would be met at once by
    // the previous peer's entries.
    joinedHosts.clear();
    leftHosts.clear();
    RawPeer peer(server.Port());
    peer.Write(HelloFrame());
    // Waiting for the join makes the bad bytes land in an established session and not in the
    // handshake.
    ASSERT_TRUE(PumpUntil([&] { return !joinedHosts.empty(); }));
    peer.Write(c.after());
    ASSERT_TRUE(PumpUntil([&] { return !leftHosts.empty(); }));
    EXPECT_EQ(leftHosts[0].type, ErrorType::ProtocolViolation);
    EXPECT_EQ(server.ClientCount(), 0u);
  }
  joinedHosts.clear();
  Join();  // a well-behaved client still gets in
}

TEST_F(Hostile, StrangersAreNotGreeted) {
  StartServer();
  RawPeer garbage(server.Port());
  ByteQueue bytes;
  // Taken as a little-endian frame length, "GET " would be 542393671.
  const std::uint8_t http[] = {'G', 'E', 'T', ' ', '/', ' ', 'H',  'T',
                               'T', 'P', '/', '1', '.', '1', '\r', '\n'};
  bytes.Append(http);
  garbage.Write(bytes);
  PumpFor(50ms);
  EXPECT_TRUE(joinedHosts.empty());
  EXPECT_EQ(server.ClientCount(), 0u);
}

TEST_F(Hostile, ResumeNeedsTheSessionToken) {
  StartServer();
  Join();
  RawPeer thief(server.Port());
  ByteQueue resume;
  // Version, protocol and host ID match the live session, so the refusal does not come from those.
  frame::Resume guess{frame::kFramingVersion, kProtocol, joinedHosts[0], {}, 0};
  frame::AppendResume(resume, guess);
  thief.Write(resume);
  const std::vector<std::uint8_t> answer = thief.ReadSome(server);
  // The first four bytes are a little-endian length of 2, counting the two bytes that follow it.
  const std::vector<std::uint8_t> reject = {0x02, 0x00, 0x00, 0x00, 0x03, 0x03};  // unknown session
  EXPECT_EQ(answer, reject);
  // The real client's session is untouched.
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 5));
  // An arrival at the client shows that the session still sends to its own connection and was not
  // moved to the other peer.
  ASSERT_TRUE(PumpUntil([&] { return !clientStub.arrivals.empty(); }));
  EXPECT_TRUE(leftHosts.empty());
}

}  // namespace
}  // namespace platform::net::testing
