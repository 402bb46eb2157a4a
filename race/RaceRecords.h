#pragma once

#include <cstdint>
#include <vector>

#include "core/util/PathRule.h"
#include "core/util/TrackPointInfo.h"
#include "platform/content/Records.h"
#include "platform/engine/Math.h"

// The kind of a race camera; the numbers pick its state class.
enum class CameraEditorEnum : int32_t {
  CameraStand = 0,
  CameraStandRanking = 1,
  CameraMove = 2,
  CameraMoveRanking = 3,
  CameraLookAtRanking = 4,
};

// One race camera set-up and the trigger box that starts it.
struct CameraData {
  CameraEditorEnum CamEditorEnum = CameraEditorEnum::CameraStand;
  glm::vec3 CamPosition{0.0f};  // world position, or the offset from the followed horse (kind 4)
  glm::quat CamRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Color TriggerColor = platform::kColorWhite;  // editor only
  glm::vec3 TriggerPosition{0.0f};
  glm::quat TriggerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int32_t Rank = 1;  // followed place, 1 = leader
  float Speed = 0.0f;
  std::vector<CameraPointInfo> CamPointList;
};

// "{n}_RaceCamera" of bundle "track/{n}": the cameras in the order they take over.
class CameraAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<CameraData> CameraDataList;
};

// "{Track}_StartDirecting": the fly-in to the gate, in the gate's local space.
class StartDirectingAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<CameraPointInfo> CameraPointList;
  float Speed = 0.0f;
};

// "{Track}_ResultDirecting": the result's paths and timing.
class ResultDirectingAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  float ResultDuration = 0.0f;
  glm::vec3 CameraPosition{0.0f};
  glm::vec3 SecondPosition{0.0f};
  glm::vec3 ThirdPosition{0.0f};
  float HorseSpeed = 0.0f;
  std::vector<TrackPointInfo> TrackPointList;
  float CameraSpeed = 0.0f;
  std::vector<CameraPointInfo> CameraPointList;
};

// The text (JSON) form of a track point list, as tools write it; nothing reads it while a race runs.
struct TrackPointInfoJson {
  std::vector<TrackPointInfo> TrackPoints;
};

// Registers the race's record types. Safe to call again.
void RegisterRaceRecords(platform::RecordRegistry& records);
