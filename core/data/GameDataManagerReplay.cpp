// The hub's operations on the replay: positions, rankings, records, clock, minimap and raced bets.
#include <cmath>

#include "core/data/GameDataManager.h"
#include "core/data/ReplayData.h"
#include "core/data/UserRaceBettingData.h"

void GameDataManager::SetHorsePosition(const Replay& replay) {
  HorsePositionDataList& list = *_horsePositionDataList;
  for (const auto& entry : list.horseList_) entry->positions_.clear();
  list.horseList_.clear();
  list.timeStampList_.clear();
  if (replay.frames_.empty()) return;

  // One entry per horse of the first frame; entry k belongs to lane k + 1.
  const size_t horseCount = replay.frames_.front().horses_.size();
  for (size_t i = 0; i < horseCount; ++i) {
    auto entry = std::make_shared<HorsePositionData>();
    entry->positions_.reserve(replay.frames_.size());
    list.horseList_.push_back(std::move(entry));
  }
  list.timeStampList_.reserve(replay.frames_.size());
  for (const Frame& frame : replay.frames_) {
    list.timeStampList_.push_back(frame.timestamp_);
    for (const Horse& horse : frame.horses_) {
      // A lane without an entry of the first frame is ignored.
      if (horse.laneNumber_ < 1 || static_cast<size_t>(horse.laneNumber_) > horseCount) continue;
      list.horseList_[static_cast<size_t>(horse.laneNumber_ - 1)]->positions_.emplace_back(
          horse.position_.x, 0.0f, horse.position_.y);
    }
  }
}

void GameDataManager::SetRaceRanking(const Replay& replay) {
  auto& frames = _rankingDataList->randkingDatas_;
  for (const auto& entry : frames) entry->Clear();
  frames.clear();
  frames.reserve(replay.frames_.size());
  for (const Frame& frame : replay.frames_) {
    auto entry = std::make_shared<RankingData>();
    entry->ranking_.reserve(frame.horses_.size());
    for (const Horse& horse : frame.horses_) {
      entry->ranking_.push_back(horse.laneNumber_);
      entry->gameBuffList_.push_back(horse.gameLuckInvoked_);
      entry->courseBuffList_.push_back(horse.courseLuckInvoked_);
    }
    frames.push_back(std::move(entry));
  }
  // The race page first hears of the ranking at the first SetCurrentRanking.
  if (!frames.empty()) _currentRankingData->CopyFrom(*frames.front());
}

void GameDataManager::SetCurrentRanking(int32_t index) {
  const auto& frames = _rankingDataList->randkingDatas_;
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return;
  _currentRankingData->CopyFrom(*frames[static_cast<size_t>(index)]);
  _currentRankingData->RefreshRanking();
}

int16_t GameDataManager::GetFirstRankingLane() const {
  return _currentRankingData->GetFirstRankingLane();
}

void GameDataManager::SetRecord(const Replay& replay) {
  auto& records = _recordDataList->recordDataList_;
  records.clear();
  records.reserve(replay.records_.size());
  for (const Record& record : replay.records_) {
    records.push_back(std::make_shared<RecordData>(record.laneNumber_, record.record_));
  }
  PayoutRatioData& ratio = *_payoutRatioData;
  ratio.win_ = replay.payoutRatio_.win_;
  ratio.shows_ = replay.payoutRatio_.shows_;
  ratio.quinella_ = replay.payoutRatio_.quinella_;
  ratio.exacta_ = replay.payoutRatio_.exacta_;
}

void GameDataManager::SetRaceTime(float seconds) {
  // Rounded to the whole millisecond, halves away from zero. A clock beyond a thousand years is no
  // race clock; such a value and NaN are ignored.
  const double milliseconds = static_cast<double>(seconds) * 1000.0;
  if (!(std::fabs(milliseconds) < 3.2e13)) return;
  _raceTimeData->raceTime_ =
      platform::TimeSpan::FromTicks(std::llround(milliseconds) * platform::TimeSpan::TicksPerMillisecond);
  _raceTimeData->RefreshRaceTime();
}

void GameDataManager::SetMinimapRatio(std::span<const float> ratioes) {
  if (ratioes.size() < 2) return;
  _minimapData->xRatio_ = ratioes[0];
  _minimapData->yRatio_ = ratioes[1];
  _minimapData->RefreshPosition();
}

void GameDataManager::SetReplay() {
  _replayData->RefreshRace();
}

void GameDataManager::SetUserRaceBettingDataList(const RepalyBettingData& replayBetting) {
  _userRaceBettingDataList->SetUserRaceBettingData(replayBetting);
}
