// The hub's operations on the lobby's stadium list and the entered stadium.
#include "core/data/GameDataManager.h"
#include "core/data/Lanes.h"
#include "core/data/OADate.h"
#include "core/data/ReadyRaceFlag.h"
#include "core/data/StadiumData.h"

// Rebuilds the list in the map's order. Later lookups go by position, so the keys have to run 1,
// 2, 3 without gaps for number k to reach stadium k. No refresh is sent.
void GameDataManager::SetStadiumStateDatas(const platform::OrderedMap<int16_t, StadiumState>& states) {
  _stadiumDataList.clear();
  _stadiumDataList.reserve(states.Count());
  for (const auto& [key, state] : states) {
    auto entry = std::make_shared<StadiumStateData>();
    entry->stadiumIndex_ = key;
    // An unknown state leaves the entry with its initial state instead of dropping it, because a
    // dropped entry would shift the number of each one behind it.
    if (IsKnownState(state.state_)) entry->stadiumState_ = static_cast<State>(state.state_);
    AssignOADate(entry->remainTime_, state.expiresAt_);
    _stadiumDataList.push_back(std::move(entry));
  }
}

void GameDataManager::ChangeStadiumStateData(int16_t key, const StadiumState& state) {
  // The list's k-th entry is stadium k; a number outside the list, or an unknown state, is ignored.
  if (key < 1 || key > StadiumDateCount() || !IsKnownState(state.state_)) return;
  // Stadium numbers start at 1 and the vector at 0, so key 3 reads element 2. The check above
  // keeps the subtraction in range.
  StadiumStateData& entry = *_stadiumDataList[static_cast<size_t>(key - 1)];
  entry.stadiumState_ = static_cast<State>(state.state_);
  AssignOADate(entry.remainTime_, state.expiresAt_);
  entry.RefreshStadiumState();
}

void GameDataManager::ChangeStadiumData(int16_t key, const StadiumState& stadiumState) {
  StadiumData& stadium = *_currentStadiumData;
  // Only a push for the entered stadium is taken. An unknown state leaves the remaining time
  // unchanged too.
  if (stadium.stadiumIndex_ != key || !IsKnownState(stadiumState.state_)) return;
  stadium.stadiumState_ = static_cast<State>(stadiumState.state_);
  AssignOADate(stadium.remainTime_, stadiumState.expiresAt_);
  // The replay is requested after state and time are stored. The test looks at the new state
  // alone, so each racing push for this stadium makes a request.
  if (stadium.stadiumState_ == State::RACING) stadium.RequestReplay();
}

int32_t GameDataManager::StadiumDateCount() const {
  return static_cast<int32_t>(_stadiumDataList.size());
}

// The index is a stadium number counted from 1: with five stadiums, 1 to 5 give an entry, and 0 or
// 6 give null.
std::shared_ptr<IStadiumStateData> GameDataManager::GetStadiumStateData(int32_t index) const {
  if (index < 1 || index > StadiumDateCount()) return nullptr;
  return _stadiumDataList[static_cast<size_t>(index - 1)];
}

void GameDataManager::SetStadiumData(const Stadium& stadium) {
  StadiumData& data = *_currentStadiumData;
  data.stadiumIndex_ = stadium.stadiumNo_;
  data.raceNumber_ = stadium.raceNo_;
  data.trackIndex_ = stadium.trackNo_;
  // The object is reused from one stadium to the next, so an unknown state is set to IDLE instead
  // of leaving the previous stadium's state in place.
  data.stadiumState_ =
      IsKnownState(stadium.state_.state_) ? static_cast<State>(stadium.state_.state_) : State::IDLE;
  AssignOADate(data.remainTime_, stadium.state_.expiresAt_);
  AssignOADate(data.raceDate_, stadium.date_);
  data.raceRound_ = stadium.round_;

  // The colour source is optional. Without one the table is empty and the loop below assigns no
  // cloth.
  const std::vector<EntrantCloth> cloths =
      _colorTableSource ? _colorTableSource() : std::vector<EntrantCloth>{};
  data.entrantList_.clear();
  data.entrantList_.reserve(stadium.entrants_.size());
  for (size_t order = 0; order < stadium.entrants_.size(); ++order) {
    const Entrant& entrant = stadium.entrants_[order];
    // A skipped entrant still uses up its position: if the second of three has an invalid lane,
    // the third still takes cloth 2, counted from 0. The list can therefore be shorter than the
    // input, so find an entrant by laneNumber_, not by index.
    if (!IsValidLane(entrant.laneNo_)) continue;
    auto entry = std::make_shared<EntrantData>();
    entry->laneNumber_ = entrant.laneNo_;
    entry->horseNumber_ = entrant.horseNo_;
    entry->jockeyNumber_ = entrant.jockeyNo_;
    // The cloth goes by the entrant's position, not its lane; one past the table stays white.
    if (order < cloths.size()) {
      entry->fabricColor_ = cloths[order].fabricColor;
      entry->patternIndex_ = cloths[order].patternIndex;
    }
    entry->horseRankList_ = entrant.horseRanks_;
    entry->jockeyRankList_ = entrant.jockeyRanks_;
    entry->horseWinWinningRate_ = entrant.horseWinningProb_.win_;
    entry->horseQuinWinningRate_ = entrant.horseWinningProb_.quin_;
    entry->horseShowWinningRate_ = entrant.horseWinningProb_.show_;
    entry->jockeyWinWinningRate_ = entrant.jockeyWinningProb_.win_;
    entry->jockeyQuinWinningRate_ = entrant.jockeyWinningProb_.quin_;
    entry->jockeyShowWinningRate_ = entrant.jockeyWinningProb_.show_;
    data.entrantList_.push_back(std::move(entry));
  }
  // The flag is static and outlives the stadium, so it is cleared each time a stadium is stored.
  ReadyRaceFlag::IsRace = false;
}
