#pragma once

#include <vector>

#include "core/util/TrackPointInfo.h"
#include "platform/content/Records.h"

// A stadium's paddock loop: the data asset "{Scene}_Paddock" of the bundle "map/{scene}". Points 0 to
// 9 make five segments: straight 0-1, curve 1-4, straight 4-5, curve 5-8, straight 8-9; their kinds
// are not read. In content:
// {"type": "PaddockAsset", "fields": {"TrackPoints": [{"PointType": 0, "Position": [0, 0, 0]}, ...]}}.
class PaddockAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  static constexpr std::size_t kPointCount = 10;

  std::vector<TrackPointInfo> TrackPoints;
};
