#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/net/Frame.h"
#include "platform/net/NetTypes.h"
#include "platform/net/ReliableChannel.h"
#include "platform/net/Transport.h"

namespace platform::net {

using Clock = std::chrono::steady_clock;

struct LinkLimits {
  std::chrono::milliseconds keepAliveInterval{1000};
  std::chrono::milliseconds peerTimeout{10000};
  std::size_t maxMessageLength = 8u << 20;
  std::size_t maxQueuedBytes = 64u << 20;
};

// One session as both ends see it: its numbering, its current connection (if any) and the timers
// that keep the connection alive.
class Link {
 public:
  explicit Link(const LinkLimits& limits) : limits_(limits) {}

  ReliableChannel& Channel() { return channel_; }
  Transport* GetTransport() const { return transport_.get(); }
  bool HasOpenTransport() const { return transport_ != nullptr && transport_->IsOpen(); }
  void SetTransport(std::unique_ptr<Transport> transport, Clock::time_point now);
  void DropTransport(bool abrupt);

  // Services the connection; a byte that arrives counts as a sign of life.
  Transport::State Service(short revents, Clock::time_point now);

  // Keeps body for delivery and writes it now if the session is up. Answers Ok or why it was refused.
  ErrorInfo SendMessage(std::span<const std::uint8_t> body, bool sessionUp, Clock::time_point now);
  // After a resume: forget what the peer has, send the rest again.
  bool ResendAfter(std::uint64_t peerLastDelivered, Clock::time_point now);
  void SendBye(frame::ByeReason reason);

  // A frame of an established session: Ack and Ping are handled here.
  struct Incoming {
    enum class Kind { None, Message, Bye, Violation } kind = Kind::None;
    std::span<const std::uint8_t> body;  // Message: valid until the next read
    std::string why;                     // Violation
  };
  Incoming NextSessionFrame();

  // Sends a due Ack or Ping; answers true when the peer has been silent for too long.
  bool Tick(Clock::time_point now);

  template <typename Append>
  void Write(Append&& append, Clock::time_point now) {
    if (transport_ == nullptr) return;
    append(transport_->Outgoing());
    transport_->Flush();
    last_sent_ = now;
  }

 private:
  LinkLimits limits_;
  ReliableChannel channel_;
  std::unique_ptr<Transport> transport_;
  Clock::time_point last_heard_{};
  Clock::time_point last_sent_{};
};

}  // namespace platform::net
