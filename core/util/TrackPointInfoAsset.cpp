/*
 * Registers the two track record types, tying each content field name to the member that it fills.
 */
#include "core/util/TrackPointInfoAsset.h"

void RegisterTrackRecords(platform::RecordRegistry& records) {
  records.Register<TrackPointInfo>("TrackPointInfo")
      .Field("PointType", &TrackPointInfo::PointType)
      .Field("Position", &TrackPointInfo::Position);
  records.Register<TrackPointInfoAsset>("TrackPointInfoAsset")
      .Field("TrackPoints", &TrackPointInfoAsset::TrackPoints);
}
