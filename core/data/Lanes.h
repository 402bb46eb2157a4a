#pragma once

#include <cstdint>

// Lanes are numbered 1 to kLaneCount.
inline constexpr int32_t kLaneCount = 12;

inline bool IsValidLane(int32_t lane) {
  return lane >= 1 && lane <= kLaneCount;
}
