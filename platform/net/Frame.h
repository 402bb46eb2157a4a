#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/ByteQueue.h"
#include "platform/net/NetTypes.h"

// The frames of PROTOCOL.md: how to write each one and how to read them back from a byte stream.
namespace platform::net::frame {

inline constexpr std::uint8_t kFramingVersion = 1;
inline constexpr std::size_t kLengthBytes = 4;
// Type byte and sequence number in front of a message body.
inline constexpr std::size_t kMessageOverhead = 9;

enum class Type : std::uint8_t {
  Hello = 0x01,
  Welcome = 0x02,
  Reject = 0x03,
  Resume = 0x04,
  Resumed = 0x05,
  Message = 0x10,
  Ack = 0x11,
  Ping = 0x12,
  Bye = 0x13,
};

enum class RejectReason : std::uint8_t {
  ProtocolMismatch = 1,
  ServerFull = 2,
  UnknownSession = 3,
  UnsupportedVersion = 4,
};

enum class ByeReason : std::uint8_t { ClientLeaves = 1, ServerCloses = 2 };

using Token = std::array<std::uint8_t, 16>;

struct Hello {
  std::uint8_t version = kFramingVersion;
  Guid protocol;
  bool recovery = false;
};
struct Welcome {
  HostID host = kHostIDNone;
  Token token{};
};
struct Resume {
  std::uint8_t version = kFramingVersion;
  Guid protocol;
  HostID host = kHostIDNone;
  Token token{};
  std::uint64_t lastReceived = 0;
};
struct MessageHeader {
  std::uint64_t sequence = 0;
  std::span<const std::uint8_t> body;
};

// Writers append one whole frame.
void AppendHello(ByteQueue& out, const Hello& hello);
void AppendWelcome(ByteQueue& out, const Welcome& welcome);
void AppendReject(ByteQueue& out, RejectReason reason);
void AppendResume(ByteQueue& out, const Resume& resume);
void AppendResumed(ByteQueue& out, std::uint64_t lastReceived);
void AppendMessage(ByteQueue& out, std::uint64_t sequence, std::span<const std::uint8_t> body);
void AppendAck(ByteQueue& out, std::uint64_t sequence);
void AppendPing(ByteQueue& out);
void AppendBye(ByteQueue& out, ByeReason reason);

// Readers take a frame's payload; a payload of the wrong size gives nothing.
std::optional<Hello> ParseHello(std::span<const std::uint8_t> payload);
std::optional<Welcome> ParseWelcome(std::span<const std::uint8_t> payload);
std::optional<RejectReason> ParseReject(std::span<const std::uint8_t> payload);
std::optional<Resume> ParseResume(std::span<const std::uint8_t> payload);
std::optional<std::uint64_t> ParseSequence(std::span<const std::uint8_t> payload);  // Resumed, Ack
std::optional<MessageHeader> ParseMessage(std::span<const std::uint8_t> payload);
std::optional<ByeReason> ParseBye(std::span<const std::uint8_t> payload);
bool ParsePing(std::span<const std::uint8_t> payload);

struct Frame {
  Type type = Type::Ping;
  std::span<const std::uint8_t> payload;
};

// Cuts a byte stream into frames. Bytes go in through Prepare/Commit (straight from a socket) or
// Append; a frame handed out by Next stays valid until the next Prepare or Append.
class Reader {
 public:
  enum class Status { Frame, NeedMore, Violation };

  // maxPayload: the largest payload accepted (type byte excluded).
  explicit Reader(std::size_t maxPayload) : max_payload_(maxPayload) {}

  std::span<std::uint8_t> Prepare(std::size_t length);
  void Commit(std::size_t length);
  void Append(std::span<const std::uint8_t> bytes);

  // Once Violation is answered the stream is broken and every later call answers it again.
  Status Next(Frame& frame);
  std::size_t Buffered() const { return end_ - begin_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t max_payload_;
  bool broken_ = false;
};

}  // namespace platform::net::frame
