#pragma once

#include <cstdint>

#include "core/data/GameEnums.h"

class IBettingBoxSubscriber;
class IBettingSubscriber;

// Odds, pool total and own stakes by lane, for Win and Show. Lanes outside 1 to 12 read as 0.
class ILaneOddsData {
 public:
  virtual ~ILaneOddsData() = default;
  virtual int64_t TotalGold() const = 0;
  virtual int32_t OddsCount() const = 0;                  // 12
  virtual float GetOdds(int16_t number) const = 0;        // lane from 1; 0 while no odds are known
  virtual float GetOddsIndex(int32_t index) const = 0;    // index from 0
  virtual int64_t GetGoldIndex(int32_t index) const = 0;  // own stake, index from 0
};
class IWinOddsData : public ILaneOddsData {};
class IShowOddsData : public ILaneOddsData {};

// Odds, pool total and own stakes by lane pair (first, second), for Quinella and Exacta; the order
// of the two lanes matters. Lanes outside 1 to 12 read as 0.
class IPairOddsData {
 public:
  virtual ~IPairOddsData() = default;
  virtual int64_t TotalGold() const = 0;
  virtual float GetOdds(int32_t firstNumber, int32_t SecondNumber) const = 0;
  virtual int64_t GetGold(int32_t firstNumber, int32_t SecondNumber) const = 0;
};
class IQuinellaOddsData : public IPairOddsData {};
class IExactaOddsData : public IPairOddsData {};

// The entered stadium's odds tables.
class IOddsData {
 public:
  virtual ~IOddsData() = default;
  virtual const IWinOddsData& IWinOddsData_() const = 0;
  virtual const IShowOddsData& IShowOddsData_() const = 0;
  virtual const IQuinellaOddsData& IQuinellaOddsData_() const = 0;
  virtual const IExactaOddsData& IExactaOddsData_() const = 0;
  virtual void SetObserver(IBettingSubscriber* bettingSub) = 0;
  virtual void ClearObserver() = 0;
};

// One ticket of the paddock's ticket list.
class IUserBettingData {
 public:
  virtual ~IUserBettingData() = default;
  virtual uint64_t BettingID() const = 0;
  virtual bool IsBetting() const = 0;  // placed: the server accepted it
  virtual BettingTypeEnum BettingType() const = 0;
  virtual int16_t FirstNumber() const = 0;
  virtual int16_t SecondNumber() const = 0;  // 0 for Win and Show
  virtual int64_t BettingGold() const = 0;
  virtual float Odds() const = 0;  // 0 while no odds are known
  virtual void SetObserver(IBettingBoxSubscriber* bettingBoxSub) = 0;
  virtual void ClearObserver() = 0;
  // The line that observes it now (null when none), so a line that moves on clears only its own.
  virtual IBettingBoxSubscriber* Observer() const = 0;
};

// The ticket list.
class IUserBettingDataList {
 public:
  virtual ~IUserBettingDataList() = default;
  virtual int64_t TotalGoldUserBetting() const = 0;  // stakes of all tickets, placed or not
  // Stakes of the tickets not yet placed: placed stakes have already left the player's gold.
  virtual int64_t TotalGoldUnplacedUserBetting() const = 0;
  virtual void SetObserver(IBettingSubscriber* bettingSub) = 0;
  virtual void ClearObserver() = 0;
};
