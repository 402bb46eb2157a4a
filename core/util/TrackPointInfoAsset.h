#pragma once

#include <vector>

#include "core/util/TrackPointInfo.h"
#include "platform/content/Records.h"

// A race track's key points in running order, the first of kind GameStart, the last GameEnd: the data
// asset "{n}_Track" of the bundle "track/{n}", {n} the track's row number. In content:
// {"type": "TrackPointInfoAsset", "fields": {"TrackPoints": [{"PointType": 0, "Position": [0, 0, 0]}, ...]}}.
class TrackPointInfoAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<TrackPointInfo> TrackPoints;
};

// Registers TrackPointInfo and TrackPointInfoAsset. Safe to call again.
void RegisterTrackRecords(platform::RecordRegistry& records);
