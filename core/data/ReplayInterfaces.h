#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/data/GameEnums.h"

class IMinimapSubscriber;
class IRacePageSubscriber;
class IReadyManager;

// One lane's positions in the replay, one per frame that lists the lane.
class IHorsePositionData {
 public:
  virtual ~IHorsePositionData() = default;
  virtual std::vector<glm::vec3> Positions() const = 0;  // a copy
};

// Positions per lane (index lane - 1) and the frames' time stamps.
class IHorsePositionDataList {
 public:
  virtual ~IHorsePositionDataList() = default;
  virtual std::vector<std::shared_ptr<IHorsePositionData>> HorsePositionDatas() const = 0;  // a new list
  virtual std::vector<float> TimeStamps() const = 0;                                        // a copy
};

// The ranking of one frame: lanes in running order, leader first, with each horse's luck flags.
class IRankingData {
 public:
  virtual ~IRankingData() = default;
  virtual std::vector<int16_t> Ranking() const = 0;   // a copy
  virtual std::vector<bool> GameBuffs() const = 0;    // a copy
  virtual std::vector<bool> CourseBuffs() const = 0;  // a copy
  virtual void SetObserver(IRacePageSubscriber* racePageSub) = 0;
  virtual void ClearObserver() = 0;
  // Reads without a copy for the per-step readers; valid until the ranking next changes.
  virtual std::span<const int16_t> RankingView() const = 0;
  virtual bool GameBuff(int32_t index) const = 0;    // false outside the ranking
  virtual bool CourseBuff(int32_t index) const = 0;  // false outside the ranking
};

// One finishing record.
class IRecordData {
 public:
  virtual ~IRecordData() = default;
  virtual int16_t LaneNumber() const = 0;
  virtual float Record() const = 0;  // finishing time in seconds
};

// The finishing records, winner first.
class IRecordDataList {
 public:
  virtual ~IRecordDataList() = default;
  virtual int32_t RecordDataListCount() const = 0;
  virtual std::shared_ptr<IRecordData> GetRecordData(int32_t index) const = 0;  // null outside the list
};

// The race's payout ratios.
class IPayoutRatioData {
 public:
  virtual ~IPayoutRatioData() = default;
  virtual float Win() const = 0;
  virtual const std::vector<float>& Show() const = 0;  // by place, first place at 0; the stored list
  virtual float Quinella() const = 0;
  virtual float Exacta() const = 0;
};

// The race clock.
class IRaceTimeData {
 public:
  virtual ~IRaceTimeData() = default;
  virtual std::string RaceTime() const = 0;  // "mm:ss.fff"
  virtual void SetObserver(IRacePageSubscriber* racePageSub) = 0;
  virtual void ClearObserver() = 0;
};

// Where the leading horse stands on the minimap, as fractions of its width and height.
class IMinimapData {
 public:
  virtual ~IMinimapData() = default;
  virtual float XRatio() const = 0;
  virtual float YRatio() const = 0;
  virtual void SetObserver(IMinimapSubscriber* minimapSub) = 0;
  virtual void ClearObserver() = 0;
  virtual void RefreshPosition() = 0;
};

// The signal that a replay has been stored.
class IReplayData {
 public:
  virtual ~IReplayData() = default;
  virtual void SetObserver(IReadyManager* readyManager) = 0;
  virtual void ClearObserver() = 0;
};

// One of the player's bets on the raced race, with its payout ratio.
class IUserRaceBettingData {
 public:
  virtual ~IUserRaceBettingData() = default;
  virtual BettingTypeEnum BettingType() const = 0;
  virtual int16_t FirstNumber() const = 0;
  virtual int16_t SecondNumber() const = 0;  // 0 for Win and Show
  virtual int64_t BettingGold() const = 0;
  virtual float Odds() const = 0;
};

// The player's bets on the raced race, found by lane or lane pair.
class IUserRaceBettingDataList {
 public:
  virtual ~IUserRaceBettingDataList() = default;
  virtual std::shared_ptr<IUserRaceBettingData> GetWinRaceBetting(int32_t number) const = 0;
  virtual std::shared_ptr<IUserRaceBettingData> GetShowRaceBetting(int32_t number) const = 0;
  // Found from either order of the two lanes.
  virtual std::shared_ptr<IUserRaceBettingData> GetQuinRaceBetting(int32_t firstNumber,
                                                                   int32_t secondNumber) const = 0;
  // Found only in the bet's own order.
  virtual std::shared_ptr<IUserRaceBettingData> GetExactRaceBetting(int32_t firstNumber,
                                                                    int32_t secondNumber) const = 0;
  virtual bool IsBetting(int32_t number) const = 0;  // any bet names the lane
  virtual bool IsBettingWin(int32_t number) const = 0;
  virtual bool IsBettingShow(int32_t number) const = 0;
  virtual bool IsBettingQuin(int32_t number) const = 0;   // either lane of a Quinella bet
  virtual bool IsBettingExact(int32_t number) const = 0;  // either lane of an Exacta bet
};
