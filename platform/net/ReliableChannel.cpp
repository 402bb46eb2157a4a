/*
 * Numbers outgoing messages from 1, holds their frames until acknowledged, and accepts incoming
 * numbers only in unbroken order.
 */
#include "platform/net/ReliableChannel.h"

#include "platform/net/Frame.h"

namespace platform::net {

std::span<const std::uint8_t> ReliableChannel::Keep(std::span<const std::uint8_t> body) {
  const std::size_t before = kept_.Size();
  frame::AppendMessage(kept_, ++last_sent_, body);
  const std::size_t size = kept_.Size() - before;
  entries_.push_back({last_sent_, size});
  return kept_.Tail(size);
}

bool ReliableChannel::Acknowledge(std::uint64_t sequence) {
  if (sequence > last_sent_) return false;
  // Acknowledgements are cumulative: with 1, 2 and 3 kept, acknowledging 2 leaves only 3.
  while (!entries_.empty() && entries_.front().sequence <= sequence) {
    kept_.Consume(entries_.front().size);
    entries_.pop_front();
  }
  return true;
}

ReliableChannel::Arrival ReliableChannel::Arrive(std::uint64_t sequence) {
  if (sequence <= last_delivered_) return Arrival::Duplicate;
  // After 5, a 5 is a duplicate and 7 a gap; neither moves the counter.
  if (sequence != last_delivered_ + 1) return Arrival::Gap;
  last_delivered_ = sequence;
  return Arrival::Deliver;
}

}  // namespace platform::net
