/*
 * Plain storage behind the read-only IRaceInfo interface: writers set the public fields directly,
 * while readers go through the getters. List getters return views of the stored data, so a view
 * taken earlier must not be used after its vector is resized or cleared.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Weak.h"
#include "race/RaceInterfaces.h"

// The race context: written by the manager at scene start and by LoadRace, read by the states.
class RaceInfo : public IRaceInfo {
 public:
  std::span<IHorseController* const> HorseCtrls() const override { return horseCtrls_; }
  int16_t StadiumIndex() const override { return stadiumIndex_; }
  int16_t TrackIndex() const override { return trackIndex_; }
  IGateController* GateCtrl() const override { return gateCtrl_; }
  std::span<const float> TimeStamps() const override { return timeStamps_; }
  platform::GameObject* RacePage() const override { return racePage_.Get(); }
  platform::GameObject* CountDown() const override { return countDown_.Get(); }
  std::span<const float> Records() const override { return records_; }
  float RaceEndTime() const override { return raceEndTime_; }
  // Lends a plain pointer while async_ keeps its share of the operation; null when none is stored.
  platform::SceneLoadOperation* Async() const override { return async_.get(); }
  MinimapController* MinimapCtrl() const override { return minimapCtrl_; }
  AudienceSoundController* AudienceSoundCtrl() const override { return audienceSoundCtrl_; }
  IAnnouncerManager* IAnnouncerManager_() const override { return announcerManager_; }

  // Empties only the horse list; the other fields keep their values until they are written again.
  void Clear() { horseCtrls_.clear(); }

  std::vector<IHorseController*> horseCtrls_;
  int16_t stadiumIndex_ = 0;
  int16_t trackIndex_ = 0;
  // Like the other raw pointers here, not owned: nothing in this class deletes it, so whoever sets
  // it looks after its lifetime.
  IGateController* gateCtrl_ = nullptr;
  std::vector<float> timeStamps_;
  platform::Weak<platform::GameObject> racePage_;
  platform::Weak<platform::GameObject> countDown_;
  // Fixed at three entries, so Records has three values even before a result is written, all 0 at
  // first.
  std::array<float, 3> records_{};
  float raceEndTime_ = 0.0f;
  std::shared_ptr<platform::SceneLoadOperation> async_;
  MinimapController* minimapCtrl_ = nullptr;
  AudienceSoundController* audienceSoundCtrl_ = nullptr;
  IAnnouncerManager* announcerManager_ = nullptr;
};
