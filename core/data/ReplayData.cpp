/*
 * Copies and reads the ranking with its two buff flag lists, hands out records by index and
 * formats the race clock. Reads outside a list give 0, false or null.
 */
#include "core/data/ReplayData.h"

#include <fmt/format.h>

#include <cmath>

// Leaves the race page observer as it is and does not notify it. The other object must not be this
// one, because assign may not read from its own vector.
void RankingData::CopyFrom(const RankingData& other) {
  ranking_.assign(other.ranking_.begin(), other.ranking_.end());
  gameBuffList_.assign(other.gameBuffList_.begin(), other.gameBuffList_.end());
  courseBuffList_.assign(other.courseBuffList_.begin(), other.courseBuffList_.end());
}

void RankingData::Clear() {
  ranking_.clear();
  gameBuffList_.clear();
  courseBuffList_.clear();
}

int16_t RankingData::GetRankingLane(int32_t index) const {
  // Counts from 1, unlike FlagAt: index 1 reads ranking_[0].
  if (index < 1 || index > static_cast<int32_t>(ranking_.size())) return 0;
  return ranking_[static_cast<size_t>(index - 1)];
}

void RankingData::RefreshRanking() const {
  _racePageSub.Call(&IRacePageSubscriber::RefreshRanking);
  _racePageSub.Call(&IRacePageSubscriber::RefreshRankingBetting);
}

bool RankingData::FlagAt(const std::vector<bool>& flags, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(flags.size())) return false;
  return flags[static_cast<size_t>(index)];
}

std::shared_ptr<IRecordData> RecordDataList::GetRecordData(int32_t index) const {
  if (index < 0 || index >= RecordDataListCount()) return nullptr;
  return recordDataList_[static_cast<size_t>(index)];
}

std::string RaceTimeData::RaceTime() const {
  // Whole hours are not shown. Short enough to stay in the string's own buffer.
  return fmt::format("{:02}:{:02}.{:03}", raceTime_.Minutes(), raceTime_.Seconds(), raceTime_.Milliseconds());
}
