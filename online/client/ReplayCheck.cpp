#include "online/client/ReplayCheck.h"

#include <bitset>

#include "core/data/Lanes.h"

namespace {

constexpr std::size_t kMinFrames = 2;
constexpr std::size_t kMinRecords = 3;

}  // namespace

bool IsPlayableReplay(const Replay& replay, int32_t laneSlots) {
  if (replay.frames_.size() < kMinFrames || replay.records_.size() < kMinRecords) return false;
  const std::size_t lanes = replay.frames_.front().horses_.size();
  if (lanes == 0 || lanes > static_cast<std::size_t>(kLaneCount) || laneSlots < 0 ||
      lanes > static_cast<std::size_t>(laneSlots)) {
    return false;
  }
  const auto inRange = [lanes](int16_t lane) { return lane >= 1 && static_cast<std::size_t>(lane) <= lanes; };
  for (const Frame& frame : replay.frames_) {
    if (frame.horses_.size() != lanes) return false;
    std::bitset<kLaneCount + 1> seen;
    for (const Horse& horse : frame.horses_) {
      if (!inRange(horse.laneNumber_) || seen.test(static_cast<std::size_t>(horse.laneNumber_))) return false;
      seen.set(static_cast<std::size_t>(horse.laneNumber_));
    }
  }
  for (const Record& record : replay.records_) {
    if (!inRange(record.laneNumber_)) return false;
  }
  return true;
}
