/*
 * Joins a session's ReliableChannel to whichever Transport it has at the moment. Outgoing messages
 * are kept in the channel first and written only if the session is up and the connection open, so
 * ResendAfter can send them over a later one. Service reads bytes in, NextSessionFrame then takes
 * frames out until it answers None, and Tick sends due acknowledgements and pings. Tick works from
 * last_heard_ and last_sent_, which Service, Write and SetTransport renew.
 */
#include "platform/net/Link.h"

#include <string>

namespace platform::net {
namespace {

// Enough for a few large frames per pump, small enough that one busy peer cannot starve the rest.
constexpr std::size_t kReadBudget = 1u << 20;

}  // namespace

void Link::SetTransport(std::unique_ptr<Transport> transport, Clock::time_point now) {
  transport_ = std::move(transport);
  // Both timers restart, or Tick would measure silence from the previous connection, or from the
  // clock's epoch on the first one.
  last_heard_ = now;
  last_sent_ = now;
  channel_.ForgetAckSent();
}

void Link::DropTransport(bool abrupt) {
  if (transport_ == nullptr) return;
  if (abrupt) transport_->CloseAbruptly();
  transport_.reset();
}

Transport::State Link::Service(short revents, Clock::time_point now) {
  const Transport::State state = transport_->Service(revents, kReadBudget);
  if (transport_->LastRead() > 0) last_heard_ = now;
  return state;
}

ErrorInfo Link::SendMessage(std::span<const std::uint8_t> body, bool sessionUp, Clock::time_point now) {
  if (body.size() > limits_.maxMessageLength) {
    return {ErrorType::MessageTooLarge, kHostIDNone,
            "a body of " + std::to_string(body.size()) + " bytes is over the cap of " +
                std::to_string(limits_.maxMessageLength)};
  }
  // Checked before Keep, so a refused body is never stored. With the default cap, 60 MiB kept plus
  // 4 MiB passes and plus 5 MiB is refused.
  if (channel_.KeptBytes() + body.size() > limits_.maxQueuedBytes) {
    return {ErrorType::SendQueueFull, kHostIDNone, "too much unacknowledged data for this peer"};
  }
  // The message is held from here on, so Ok is answered even when nothing is written now.
  const std::span<const std::uint8_t> framed = channel_.Keep(body);
  if (sessionUp && HasOpenTransport()) {
    Write([framed](ByteQueue& out) { out.Append(framed); }, now);
  }
  return {};
}

bool Link::ResendAfter(std::uint64_t peerLastDelivered, Clock::time_point now) {
  if (!channel_.Acknowledge(peerLastDelivered)) return false;
  const std::span<const std::uint8_t> kept = channel_.Kept();
  Write([kept](ByteQueue& out) { out.Append(kept); }, now);
  return true;
}

void Link::SendBye(frame::ByeReason reason) {
  Write([reason](ByteQueue& out) { frame::AppendBye(out, reason); }, Clock::now());
}

Link::Incoming Link::NextSessionFrame() {
  if (transport_ == nullptr) return {};
  frame::Frame frame;
  for (;;) {
    switch (transport_->Frames().Next(frame)) {
      case frame::Reader::Status::NeedMore:
        return {};
      case frame::Reader::Status::Violation:
        return {Incoming::Kind::Violation, {}, "a frame with a bad length or type"};
      case frame::Reader::Status::Frame:
        // Leaves only the inner switch and goes on to the frame type.
        break;
    }
    switch (frame.type) {
      case frame::Type::Message: {
        const auto message = frame::ParseMessage(frame.payload);
        if (!message) return {Incoming::Kind::Violation, {}, "a short message frame"};
        switch (channel_.Arrive(message->sequence)) {
          case ReliableChannel::Arrival::Deliver:
            return {Incoming::Kind::Message, message->body, {}};
          case ReliableChannel::Arrival::Duplicate:
            // Drops the frame and takes the next one, so the caller does not see the repeat.
            continue;
          case ReliableChannel::Arrival::Gap:
            return {Incoming::Kind::Violation,
                    {},
                    "message " + std::to_string(message->sequence) + " skips ahead"};
        }
        continue;
      }
      case frame::Type::Ack: {
        const auto sequence = frame::ParseSequence(frame.payload);
        if (!sequence || !channel_.Acknowledge(*sequence)) {
          return {Incoming::Kind::Violation, {}, "an acknowledgement of a message never sent"};
        }
        continue;
      }
      case frame::Type::Ping:
        if (!frame::ParsePing(frame.payload)) return {Incoming::Kind::Violation, {}, "a ping with a payload"};
        continue;
      case frame::Type::Bye:
        if (!frame::ParseBye(frame.payload)) return {Incoming::Kind::Violation, {}, "a bad bye frame"};
        return {Incoming::Kind::Bye, {}, {}};
      // Hello, Welcome, Reject, Resume and Resumed end up here; Next has already refused unknown
      // types.
      default:
        return {Incoming::Kind::Violation, {}, "a handshake frame inside a session"};
    }
  }
}

bool Link::Tick(Clock::time_point now) {
  if (!HasOpenTransport()) return false;
  // Only reports the silence; dropping the connection is left to the caller.
  if (now - last_heard_ > limits_.peerTimeout) return true;
  // An acknowledgement takes the place of a ping, since Write renews last_sent_. With the default
  // interval of 1000 ms, a write at 900 ms puts the ping off to 1900 ms.
  if (channel_.AckDue()) {
    const std::uint64_t last = channel_.LastDelivered();
    Write([last](ByteQueue& out) { frame::AppendAck(out, last); }, now);
    channel_.AckSent();
  } else if (now - last_sent_ >= limits_.keepAliveInterval) {
    Write([](ByteQueue& out) { frame::AppendPing(out); }, now);
  }
  return false;
}

}  // namespace platform::net
