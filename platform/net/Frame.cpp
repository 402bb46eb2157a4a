/*
 * Turns typed frames into bytes and cuts received bytes back into frames. On the wire a frame is a
 * four-byte little-endian length, one type byte and a payload; the length counts the type byte and
 * the payload. The free Append functions assemble this in a Builder and push it onto a ByteQueue.
 * In the other direction Reader buffers the stream, and Next hands out a type and a payload view
 * for the matching Parse function. Parsers check the payload size before using a Cursor, which has
 * no bounds checks itself.
 */
#include "platform/net/Frame.h"

#include <algorithm>
#include <cstring>

namespace platform::net::frame {
namespace {

// Builds a small frame in place: the length is filled in when the frame is appended.
class Builder {
 public:
  explicit Builder(Type type) { bytes_[kLengthBytes] = static_cast<std::uint8_t>(type); }

  Builder& U8(std::uint8_t value) {
    bytes_[size_++] = value;
    return *this;
  }
  Builder& U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  Builder& U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  Builder& Raw(std::span<const std::uint8_t> bytes) {
    std::memcpy(bytes_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    return *this;
  }
  // Appends the frame with extra payload bytes counted in (written by the caller right after).
  void AppendTo(ByteQueue& out, std::size_t extraPayload = 0) {
    // The length leaves out its own four bytes: a ping has size_ 5 and length 1, while a message
    // with a 100-byte body has size_ 13 and length 13 - 4 + 100 = 109.
    const auto length = static_cast<std::uint32_t>(size_ - kLengthBytes + extraPayload);
    for (std::size_t i = 0; i < kLengthBytes; ++i) bytes_[i] = static_cast<std::uint8_t>(length >> (8 * i));
    out.Append({bytes_.data(), size_});
  }

 private:
  // The largest frame built here is Resume, with 4 + 1 + 45 = 50 bytes; writes are not checked
  // against the 64.
  std::array<std::uint8_t, 64> bytes_{};
  std::size_t size_ = kLengthBytes + 1;
};

// Reads a payload of a known size front to back.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> payload) : payload_(payload) {}

  std::uint8_t U8() { return payload_[at_++]; }
  std::uint32_t U32() {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return value;
  }
  std::uint64_t U64() {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return value;
  }
  template <std::size_t N>
  std::array<std::uint8_t, N> Bytes() {
    std::array<std::uint8_t, N> bytes{};
    std::copy_n(payload_.begin() + static_cast<std::ptrdiff_t>(at_), N, bytes.begin());
    at_ += N;
    return bytes;
  }

 private:
  std::span<const std::uint8_t> payload_;
  std::size_t at_ = 0;
};

// Payload sizes without the type byte. The parsers match them exactly, so a field changed in an
// Append function must change its sum here too.
constexpr std::size_t kHelloSize = 1 + 16 + 1;
constexpr std::size_t kWelcomeSize = 4 + 16;
constexpr std::size_t kResumeSize = 1 + 16 + 4 + 16 + 8;

// A new Type needs a case here, or Reader::Next treats its frames as a violation.
bool IsKnown(std::uint8_t type) {
  switch (static_cast<Type>(type)) {
    case Type::Hello:
    case Type::Welcome:
    case Type::Reject:
    case Type::Resume:
    case Type::Resumed:
    case Type::Message:
    case Type::Ack:
    case Type::Ping:
    case Type::Bye:
      return true;
  }
  return false;
}

}  // namespace

void AppendHello(ByteQueue& out, const Hello& hello) {
  Builder(Type::Hello).U8(hello.version).Raw(hello.protocol.bytes).U8(hello.recovery ? 1 : 0).AppendTo(out);
}

void AppendWelcome(ByteQueue& out, const Welcome& welcome) {
  Builder(Type::Welcome).U32(static_cast<std::uint32_t>(welcome.host)).Raw(welcome.token).AppendTo(out);
}

void AppendReject(ByteQueue& out, RejectReason reason) {
  Builder(Type::Reject).U8(static_cast<std::uint8_t>(reason)).AppendTo(out);
}

void AppendResume(ByteQueue& out, const Resume& resume) {
  Builder(Type::Resume)
      .U8(resume.version)
      .Raw(resume.protocol.bytes)
      .U32(static_cast<std::uint32_t>(resume.host))
      .Raw(resume.token)
      .U64(resume.lastReceived)
      .AppendTo(out);
}

void AppendResumed(ByteQueue& out, std::uint64_t lastReceived) {
  Builder(Type::Resumed).U64(lastReceived).AppendTo(out);
}

void AppendMessage(ByteQueue& out, std::uint64_t sequence, std::span<const std::uint8_t> body) {
  Builder(Type::Message).U64(sequence).AppendTo(out, body.size());
  // The body goes straight to the queue, as it may exceed the Builder's 64 bytes. The header
  // already counts it, so nothing may be appended in between.
  out.Append(body);
}

void AppendAck(ByteQueue& out, std::uint64_t sequence) {
  Builder(Type::Ack).U64(sequence).AppendTo(out);
}

void AppendPing(ByteQueue& out) {
  Builder(Type::Ping).AppendTo(out);
}

void AppendBye(ByteQueue& out, ByeReason reason) {
  Builder(Type::Bye).U8(static_cast<std::uint8_t>(reason)).AppendTo(out);
}

std::optional<Hello> ParseHello(std::span<const std::uint8_t> payload) {
  // The version comes first so that a server can tell a newer client from a broken one.
  if (payload.empty()) return std::nullopt;
  Hello hello;
  hello.version = payload[0];
  // Another version comes back with only version set and the other fields at their defaults,
  // whatever the payload size, so the caller has to compare version before using the rest.
  if (hello.version != kFramingVersion) return hello;
  if (payload.size() != kHelloSize) return std::nullopt;
  Cursor in(payload.subspan(1));
  hello.protocol.bytes = in.Bytes<16>();
  const std::uint8_t flags = in.U8();
  hello.recovery = (flags & 0x01u) != 0;
  return hello;
}

std::optional<Welcome> ParseWelcome(std::span<const std::uint8_t> payload) {
  if (payload.size() != kWelcomeSize) return std::nullopt;
  Cursor in(payload);
  Welcome welcome;
  welcome.host = static_cast<HostID>(in.U32());
  welcome.token = in.Bytes<16>();
  return welcome;
}

std::optional<RejectReason> ParseReject(std::span<const std::uint8_t> payload) {
  if (payload.size() != 1) return std::nullopt;
  return static_cast<RejectReason>(payload[0]);
}

std::optional<Resume> ParseResume(std::span<const std::uint8_t> payload) {
  if (payload.empty()) return std::nullopt;
  Resume resume;
  resume.version = payload[0];
  if (resume.version != kFramingVersion) return resume;
  if (payload.size() != kResumeSize) return std::nullopt;
  Cursor in(payload.subspan(1));
  resume.protocol.bytes = in.Bytes<16>();
  resume.host = static_cast<HostID>(in.U32());
  resume.token = in.Bytes<16>();
  resume.lastReceived = in.U64();
  return resume;
}

std::optional<std::uint64_t> ParseSequence(std::span<const std::uint8_t> payload) {
  if (payload.size() != 8) return std::nullopt;
  return Cursor(payload).U64();
}

std::optional<MessageHeader> ParseMessage(std::span<const std::uint8_t> payload) {
  if (payload.size() < 8) return std::nullopt;
  // The body is a view into payload, not a copy, and is empty when exactly 8 bytes arrive.
  return MessageHeader{Cursor(payload).U64(), payload.subspan(8)};
}

std::optional<ByeReason> ParseBye(std::span<const std::uint8_t> payload) {
  if (payload.size() != 1) return std::nullopt;
  return static_cast<ByeReason>(payload[0]);
}

bool ParsePing(std::span<const std::uint8_t> payload) {
  return payload.empty();
}

std::span<std::uint8_t> Reader::Prepare(std::size_t length) {
  if (begin_ == end_) begin_ = end_ = 0;
  // Unread bytes move to the front only when the tail is too short. With a buffer of 100, begin_
  // 60, end_ 90 and length 30, the 10 free bytes do not suffice, so 30 bytes move, end_ becomes 30
  // and the resize below is not needed.
  if (begin_ > 0 && buffer_.size() - end_ < length) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < length) buffer_.resize(end_ + length);
  return {buffer_.data() + end_, length};
}

void Reader::Commit(std::size_t length) {
  // Clamped so that end_ cannot pass the buffer, even if length is more than Prepare gave.
  end_ += std::min(length, buffer_.size() - end_);
}

void Reader::Append(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::memcpy(Prepare(bytes.size()).data(), bytes.data(), bytes.size());
  Commit(bytes.size());
}

Reader::Status Reader::Next(Frame& frame) {
  if (broken_) return Status::Violation;
  const std::size_t available = end_ - begin_;
  if (available < kLengthBytes) return Status::NeedMore;
  const std::uint8_t* at = buffer_.data() + begin_;
  // Zero is refused below because a frame has at least its type byte, and testing it first keeps
  // length - 1 from wrapping. With max_payload_ 100, a length of 101 passes and 102 does not. The
  // type is checked as soon as the fifth byte is there.
  const std::uint32_t length = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                               static_cast<std::uint32_t>(at[2]) << 16 |
                               static_cast<std::uint32_t>(at[3]) << 24;
  // Refuse a bad header at once, before any of its payload is buffered.
  if (length == 0 || length - 1 > max_payload_ || (available > kLengthBytes && !IsKnown(at[kLengthBytes]))) {
    broken_ = true;
    return Status::Violation;
  }
  if (available - kLengthBytes < length) return Status::NeedMore;
  frame.type = static_cast<Type>(at[kLengthBytes]);
  frame.payload = {at + kLengthBytes + 1, length - 1};
  // Only the offset moves; the bytes stay in place, which keeps frame.payload readable until the
  // buffer is next changed.
  begin_ += kLengthBytes + length;
  return Status::Frame;
}

}  // namespace platform::net::frame
