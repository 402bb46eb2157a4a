/*
 * Describes the race's data structs to a record registry: a type name first, then a name and a
 * member pointer for each listed field. The function writes only to the registry it is handed and
 * keeps no state. The strings are spelled exactly like the members, but the compiler checks only
 * the pointers, so a renamed member needs its string considered by hand.
 */
#include "race/RaceRecords.h"

void RegisterRaceRecords(platform::RecordRegistry& records) {
  records.Register<CameraPointInfo>("CameraPointInfo")
      .Field("PointType", &CameraPointInfo::PointType)
      .Field("Position", &CameraPointInfo::Position)
      .Field("Rotation", &CameraPointInfo::Rotation);
  // One struct serves all the camera kinds, so Rank, Speed and the point list are registered
  // whatever CamEditorEnum holds. CamPointList is made of the CameraPointInfo records registered
  // just above.
  records.Register<CameraData>("CameraData")
      .Field("CamEditorEnum", &CameraData::CamEditorEnum)
      .Field("CamPosition", &CameraData::CamPosition)
      .Field("CamRotation", &CameraData::CamRotation)
      .Field("TriggerColor", &CameraData::TriggerColor)
      .Field("TriggerPosition", &CameraData::TriggerPosition)
      .Field("TriggerRotation", &CameraData::TriggerRotation)
      .Field("Rank", &CameraData::Rank)
      .Field("Speed", &CameraData::Speed)
      .Field("CamPointList", &CameraData::CamPointList);
  records.Register<CameraAsset>("CameraAsset").Field("CameraDataList", &CameraAsset::CameraDataList);
  records.Register<StartDirectingAsset>("StartDirectingAsset")
      .Field("CameraPointList", &StartDirectingAsset::CameraPointList)
      .Field("Speed", &StartDirectingAsset::Speed);
  records.Register<ResultDirectingAsset>("ResultDirectingAsset")
      .Field("ResultDuration", &ResultDirectingAsset::ResultDuration)
      .Field("CameraPosition", &ResultDirectingAsset::CameraPosition)
      .Field("SecondPosition", &ResultDirectingAsset::SecondPosition)
      .Field("ThirdPosition", &ResultDirectingAsset::ThirdPosition)
      .Field("HorseSpeed", &ResultDirectingAsset::HorseSpeed)
      .Field("TrackPointList", &ResultDirectingAsset::TrackPointList)
      .Field("CameraSpeed", &ResultDirectingAsset::CameraSpeed)
      .Field("CameraPointList", &ResultDirectingAsset::CameraPointList);
  // A plain struct, not a DataAsset. Its list is called TrackPoints, while ResultDirectingAsset
  // names a list of the same element type TrackPointList.
  records.Register<TrackPointInfoJson>("TrackPointInfoJson")
      .Field("TrackPoints", &TrackPointInfoJson::TrackPoints);
}
