/*
 * Keeps the lobby's stadium entries and the entered stadium with its runners, for readers that see
 * them through interfaces. The writer changes the public fields and then signals:
 * RefreshStadiumState calls the subscriber of a lobby entry, while RequestReplay goes to the race
 * observer of the entered stadium. Changing a field does not signal by itself. Entrants are shared
 * objects that readers fetch by position in the list.
 */
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "core/data/IReadyManager.h"
#include "core/data/LobbySubscribers.h"
#include "core/data/ObserverRef.h"
#include "core/data/StadiumInterfaces.h"

// One stadium of the lobby's list. Only the game state hub writes the fields.
class StadiumStateData final : public IStadiumStateData {
 public:
  // Sets remainTime_ to the current time, so a new entry holds an end time that is already reached
  // and not an arbitrary date.
  StadiumStateData();

  int16_t StadiumIndex() const override { return stadiumIndex_; }
  State StadiumState() const override { return stadiumState_; }
  platform::DateTime RemainTime() const override { return remainTime_; }
  void SetObserver(IStadiumSubscriber* stadiumSubscriber) override {
    _stadiumSubscriber.Set(stadiumSubscriber);
  }
  void ClearObserver() override { _stadiumSubscriber.Clear(); }

  // Passes no values. The subscriber reads the state and its end time back from this object, so
  // both fields must be written before the call.
  void RefreshStadiumState() const { _stadiumSubscriber.Call(&IStadiumSubscriber::RefreshStadiumState); }

  int16_t stadiumIndex_ = 0;
  State stadiumState_ = State::IDLE;
  // A point in time, not a duration: the time left is this value minus the current time.
  platform::DateTime remainTime_;
  ObserverRef<IStadiumSubscriber> _stadiumSubscriber;
};

// One runner of the entered stadium.
class EntrantData final : public IEntrantData {
 public:
  int16_t LaneNumber() const override { return laneNumber_; }
  int32_t HorseNumber() const override { return horseNumber_; }
  int32_t JockeyNumber() const override { return jockeyNumber_; }
  std::vector<int8_t> HorseRanks() const override { return horseRankList_; }
  std::vector<int8_t> JockeyRanks() const override { return jockeyRankList_; }
  glm::vec4 FabricColor() const override { return fabricColor_; }
  int32_t PatternIndex() const override { return patternIndex_; }
  float HorseWinWinningRate() const override { return horseWinWinningRate_; }
  float HorseQuinWinningRate() const override { return horseQuinWinningRate_; }
  float HorseShowWinningRate() const override { return horseShowWinningRate_; }
  float JockeyWinWinningRate() const override { return jockeyWinWinningRate_; }
  float JockeyQuinWinningRate() const override { return jockeyQuinWinningRate_; }
  float JockeyShowWinningRate() const override { return jockeyShowWinningRate_; }

  int16_t laneNumber_ = 0;
  int32_t horseNumber_ = 0;
  int32_t jockeyNumber_ = 0;
  std::vector<int8_t> horseRankList_;
  std::vector<int8_t> jockeyRankList_;
  // Opaque white until a colour is written.
  glm::vec4 fabricColor_{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t patternIndex_ = 0;
  float horseWinWinningRate_ = 0.0f;
  float horseQuinWinningRate_ = 0.0f;
  float horseShowWinningRate_ = 0.0f;
  float jockeyWinWinningRate_ = 0.0f;
  float jockeyQuinWinningRate_ = 0.0f;
  float jockeyShowWinningRate_ = 0.0f;
};

// The entered stadium. Only the game state hub writes the fields.
class StadiumData final : public IStadiumData {
 public:
  StadiumData();

  int16_t StadiumIndex() const override { return stadiumIndex_; }
  int64_t RaceNumber() const override { return raceNumber_; }
  int16_t TrackIndex() const override { return trackIndex_; }
  State StadiumState() const override { return stadiumState_; }
  platform::DateTime RemainTime() const override { return remainTime_; }
  // Cast to a signed type so that GetEntrantData can compare it with a signed order and reject
  // negative values before indexing.
  int32_t EntrantListCount() const override { return static_cast<int32_t>(entrantList_.size()); }
  platform::DateTime RaceDate() const override { return raceDate_; }
  int16_t RaceRound() const override { return raceRound_; }
  // Takes a list position, not a lane number: with three entrants, orders 0 to 2 are found and 3
  // gives null. The result shares ownership, so it stays usable even after entrantList_ is
  // replaced.
  std::shared_ptr<IEntrantData> GetEntrantData(int32_t order) const override;
  void SetRaceObserver(IReadyManager* readyManager) override { _readyManager.Set(readyManager); }
  void ClearRaceObserver() override { _readyManager.Clear(); }

  // The stadium turned to racing: the registered paddock manager requests the replay; with none
  // registered yet, the flag tells the paddock to request it when it starts.
  void RequestReplay() const;

  // Starts at 1, unlike the lobby entry's index, which starts at 0.
  int16_t stadiumIndex_ = 1;
  int64_t raceNumber_ = 0;
  int16_t trackIndex_ = 0;
  State stadiumState_ = State::IDLE;
  platform::DateTime remainTime_;
  // Holds the concrete type so the writer can reach the fields; readers get the same objects as
  // IEntrantData.
  std::vector<std::shared_ptr<EntrantData>> entrantList_;
  platform::DateTime raceDate_;
  int16_t raceRound_ = 0;
  // May be empty, and RequestReplay checks for that: a request made with no manager registered is
  // kept in ReadyRaceFlag and not lost.
  ObserverRef<IReadyManager> _readyManager;
};
