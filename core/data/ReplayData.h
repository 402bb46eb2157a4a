/*
 * Holds a race replay as separate topics that views read through const interfaces: horse tracks,
 * the ranking, finishing records, payout ratios, the race clock and the leader's minimap point.
 * The fields are plain storage, so writing one notifies nobody; the writer stores the new values
 * first and then calls the matching Refresh method, which makes the observer read them back.
 * Observers sit in ObserverRef, so a refresh with no observer set, or with a destroyed scene
 * component, does nothing.
 */
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/data/IReadyManager.h"
#include "core/data/ObserverRef.h"
#include "core/data/RaceSubscribers.h"
#include "core/data/ReplayInterfaces.h"
#include "core/data/ReplayRecords.h"
#include "platform/text/DateTime.h"

// The race topics. Only the game state hub writes the fields.

class HorsePositionData final : public IHorsePositionData {
 public:
  std::vector<glm::vec3> Positions() const override { return positions_; }

  // A frame without the lane adds no entry, so an index here is not always a frame index: if a
  // lane is absent from frame 2 only, entry 2 holds its position in frame 3.
  std::vector<glm::vec3> positions_;  // one per frame that lists the lane, in frame order
};

class HorsePositionDataList final : public IHorsePositionDataList {
 public:
  // The range constructor converts each pointer to its interface type. The returned vector is new,
  // but its elements share ownership of the same horse tracks, so no positions are copied here.
  std::vector<std::shared_ptr<IHorsePositionData>> HorsePositionDatas() const override {
    return {horseList_.begin(), horseList_.end()};
  }
  std::vector<float> TimeStamps() const override { return timeStampList_; }

  std::vector<std::shared_ptr<HorsePositionData>> horseList_;  // index lane - 1
  std::vector<float> timeStampList_;
};

class RankingData final : public IRankingData {
 public:
  std::vector<int16_t> Ranking() const override { return ranking_; }
  std::vector<bool> GameBuffs() const override { return gameBuffList_; }
  std::vector<bool> CourseBuffs() const override { return courseBuffList_; }
  void SetObserver(IRacePageSubscriber* racePageSub) override { _racePageSub.Set(racePageSub); }
  void ClearObserver() override { _racePageSub.Clear(); }
  // Unlike Ranking(), this copies nothing: the span points into ranking_ and must not be kept
  // across a change to that list.
  std::span<const int16_t> RankingView() const override { return ranking_; }
  // Reads one flag without copying the list; a vector<bool> packs its bits, so it cannot be handed
  // out as a span of bool.
  bool GameBuff(int32_t index) const override { return FlagAt(gameBuffList_, index); }
  bool CourseBuff(int32_t index) const override { return FlagAt(courseBuffList_, index); }

  // Copies another frame's lists into this one, reusing the storage.
  void CopyFrom(const RankingData& other);
  void Clear();
  int16_t GetFirstRankingLane() const { return GetRankingLane(1); }
  // With ranking_ {7, 3, 12}, place 1 gives 7, place 3 gives 12 and place 4 gives 0, which is
  // never a valid lane.
  int16_t GetRankingLane(int32_t index) const;  // place from 1; 0 outside the ranking
  void RefreshRanking() const;                  // the race page's ranking, then its ranking bets

  std::vector<int16_t> ranking_;  // lanes in running order, leader first
  std::vector<bool> gameBuffList_;
  std::vector<bool> courseBuffList_;
  ObserverRef<IRacePageSubscriber> _racePageSub;

 private:
  static bool FlagAt(const std::vector<bool>& flags, int32_t index);
};

// The rankings of every frame, index = frame index.
class RankingDataList {
 public:
  // "randking" is kept on purpose: the replay data's field is named so in the game's interfaces.
  std::vector<std::shared_ptr<RankingData>> randkingDatas_;
};

class RecordData final : public IRecordData {
 public:
  RecordData() = default;
  RecordData(int16_t laneNumber, float record) : laneNumber_(laneNumber), record_(record) {}

  int16_t LaneNumber() const override { return laneNumber_; }
  float Record() const override { return record_; }

  int16_t laneNumber_ = 0;
  float record_ = 0.0f;
};

class RecordDataList final : public IRecordDataList {
 public:
  int32_t RecordDataListCount() const override { return static_cast<int32_t>(recordDataList_.size()); }
  std::shared_ptr<IRecordData> GetRecordData(int32_t index) const override;

  std::vector<std::shared_ptr<RecordData>> recordDataList_;  // winner first
};

class PayoutRatioData final : public IPayoutRatioData {
 public:
  float Win() const override { return win_; }
  // Returns a reference to the live list, so check its size before indexing by place.
  const std::vector<float>& Show() const override { return shows_; }
  float Quinella() const override { return quinella_; }
  float Exacta() const override { return exacta_; }

  float win_ = 0.0f;
  std::vector<float> shows_;  // by place; empty until the first replay
  float quinella_ = 0.0f;
  float exacta_ = 0.0f;
};

class RaceTimeData final : public IRaceTimeData {
 public:
  std::string RaceTime() const override;
  void SetObserver(IRacePageSubscriber* racePageSub) override { _racePageSub.Set(racePageSub); }
  void ClearObserver() override { _racePageSub.Clear(); }

  void RefreshRaceTime() const { _racePageSub.Call(&IRacePageSubscriber::RefreshRaceTime); }

  platform::TimeSpan raceTime_;
  // Separate from the observer in RankingData: a race page that wants both the clock and the
  // ranking has to be set, and cleared, on each.
  ObserverRef<IRacePageSubscriber> _racePageSub;
};

class MinimapData final : public IMinimapData {
 public:
  float XRatio() const override { return xRatio_; }
  float YRatio() const override { return yRatio_; }
  void SetObserver(IMinimapSubscriber* minimapSub) override { _minimapSub.Set(minimapSub); }
  void ClearObserver() override { _minimapSub.Clear(); }
  // Part of the interface, unlike the other topics' refresh methods, so code holding only an
  // IMinimapData can trigger it.
  void RefreshPosition() override { _minimapSub.Call(&IMinimapSubscriber::RefreshPosition); }

  float xRatio_ = 0.0f;
  float yRatio_ = 0.0f;
  ObserverRef<IMinimapSubscriber> _minimapSub;
};

class ReplayData final : public IReplayData {
 public:
  void SetObserver(IReadyManager* readyManager) override { _readyManger.Set(readyManager); }
  void ClearObserver() override { _readyManger.Clear(); }

  // Call this last, once the other topics are filled, because OnRace stages the race scene on the
  // stored replay.
  void RefreshRace() const { _readyManger.Call(&IReadyManager::OnRace); }

  ObserverRef<IReadyManager> _readyManger;
};
