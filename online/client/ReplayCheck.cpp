#include "online/client/ReplayCheck.h"

#include <bitset>
#include <cmath>

#include "core/data/Lanes.h"

namespace {

constexpr std::size_t kMinFrames = 2;
constexpr std::size_t kMinRecords = 3;
// No track reaches this far from the origin and no race lasts this long; beyond them a value is noise.
constexpr float kMaxCoordinate = 100'000.0f;
constexpr float kMaxSeconds = 24.0f * 3600.0f;

bool IsTime(float seconds) {
  return std::isfinite(seconds) && seconds >= 0.0f && seconds <= kMaxSeconds;
}

bool IsCoordinate(float value) {
  return std::isfinite(value) && std::abs(value) <= kMaxCoordinate;
}

}  // namespace

bool IsPlayableReplay(const Replay& replay, int32_t laneSlots) {
  if (replay.frames_.size() < kMinFrames || replay.records_.size() < kMinRecords) return false;
  const std::size_t lanes = replay.frames_.front().horses_.size();
  if (lanes == 0 || lanes > static_cast<std::size_t>(kLaneCount) || laneSlots < 0 ||
      lanes > static_cast<std::size_t>(laneSlots)) {
    return false;
  }
  const auto inRange = [lanes](int16_t lane) { return lane >= 1 && static_cast<std::size_t>(lane) <= lanes; };
  float previousTime = -1.0f;
  for (const Frame& frame : replay.frames_) {
    if (frame.horses_.size() != lanes) return false;
    if (!IsTime(frame.timestamp_) || frame.timestamp_ <= previousTime) return false;
    previousTime = frame.timestamp_;
    std::bitset<kLaneCount + 1> seen;
    for (const Horse& horse : frame.horses_) {
      if (!inRange(horse.laneNumber_) || seen.test(static_cast<std::size_t>(horse.laneNumber_))) return false;
      if (!IsCoordinate(horse.position_.x) || !IsCoordinate(horse.position_.y)) return false;
      seen.set(static_cast<std::size_t>(horse.laneNumber_));
    }
  }
  float previousRecord = 0.0f;
  std::bitset<kLaneCount + 1> placed;
  for (const Record& record : replay.records_) {
    // A runner finishes once: a lane in two records would show one horse in two places.
    if (!inRange(record.laneNumber_) || placed.test(static_cast<std::size_t>(record.laneNumber_)))
      return false;
    placed.set(static_cast<std::size_t>(record.laneNumber_));
    // Records come in finishing order, so their times never fall.
    if (!IsTime(record.record_) || record.record_ < previousRecord) return false;
    previousRecord = record.record_;
  }
  return true;
}
