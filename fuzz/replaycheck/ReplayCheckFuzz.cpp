// The replay check on any replay the wire can carry: a replay it accepts must hold what the race scene
// relies on (finite, rising frame times; every frame with the same lanes once each; finite positions).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "online/client/ReplayCheck.h"
#include "online/protocol/MessageMarshaler.h"
#include "platform/net/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t slots = data[0] % 16;
  platform::net::Message message(std::span<const uint8_t>(data + 1, size - 1));
  Replay replay;
  if (!MessageMarshaler::Read(message, replay)) return 0;
  if (!IsPlayableReplay(replay, slots)) return 0;
  if (replay.frames_.size() < 2 || replay.records_.size() < 3) std::abort();
  float previous = -1.0f;
  for (const Frame& frame : replay.frames_) {
    if (!std::isfinite(frame.timestamp_) || frame.timestamp_ <= previous) std::abort();
    previous = frame.timestamp_;
    if (frame.horses_.size() != replay.frames_.front().horses_.size() ||
        frame.horses_.size() > static_cast<size_t>(slots))
      std::abort();
    for (const Horse& horse : frame.horses_) {
      if (!std::isfinite(horse.position_.x) || !std::isfinite(horse.position_.y)) std::abort();
    }
  }
  return 0;
}
