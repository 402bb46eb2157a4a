#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

#include "platform/net/ByteQueue.h"

namespace platform::net {

// The numbering of one session, which outlives its TCP connections: outgoing messages are kept as
// whole frames until acknowledged, incoming numbers are checked so that a resend is dropped.
class ReliableChannel {
 public:
  // Numbers body, keeps its frame and answers the frame's bytes (valid until the next change).
  std::span<const std::uint8_t> Keep(std::span<const std::uint8_t> body);
  // Forgets every kept message up to sequence. False for a number never sent.
  bool Acknowledge(std::uint64_t sequence);
  // Every kept frame, oldest first: what to resend after a resume.
  std::span<const std::uint8_t> Kept() const { return kept_.Bytes(); }
  std::size_t KeptBytes() const { return kept_.Size(); }
  std::uint64_t LastSent() const { return last_sent_; }

  enum class Arrival { Deliver, Duplicate, Gap };
  Arrival Arrive(std::uint64_t sequence);
  std::uint64_t LastDelivered() const { return last_delivered_; }
  bool AckDue() const { return last_delivered_ > last_acked_; }
  void AckSent() { last_acked_ = last_delivered_; }
  // A new connection has not seen our last acknowledgement.
  void ForgetAckSent() { last_acked_ = 0; }

 private:
  struct Entry {
    std::uint64_t sequence;
    std::size_t size;
  };
  ByteQueue kept_;
  std::deque<Entry> entries_;
  std::uint64_t last_sent_ = 0;
  std::uint64_t last_delivered_ = 0;
  std::uint64_t last_acked_ = 0;
};

}  // namespace platform::net
