#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/BettingInterfaces.h"
#include "core/data/BettingRecords.h"
#include "core/data/ObserverRef.h"
#include "core/data/ReadySubscribers.h"

class OddsData;

// One ticket. Only the game state hub writes the fields.
class UserBettingData final : public IUserBettingData {
 public:
  UserBettingData() = default;
  UserBettingData(uint64_t bettingID, bool isBetting, BettingTypeEnum bettingType, int16_t firstNumber,
                  int16_t secondNumber, int64_t bettingGold, float odds);

  uint64_t BettingID() const override { return bettingID_; }
  bool IsBetting() const override { return isBetting_; }
  BettingTypeEnum BettingType() const override { return bettingType_; }
  int16_t FirstNumber() const override { return firstNumber_; }
  int16_t SecondNumber() const override { return secondNumber_; }
  int64_t BettingGold() const override { return bettingGold_; }
  float Odds() const override { return odds_; }
  void SetObserver(IBettingBoxSubscriber* bettingBoxSub) override { _bettingBoxSub.Set(bettingBoxSub); }
  void ClearObserver() override { _bettingBoxSub.Clear(); }
  IBettingBoxSubscriber* Observer() const override { return _bettingBoxSub.Get(); }

  void RefreshBetting() const { _bettingBoxSub.Call(&IBettingBoxSubscriber::RefreshBetting); }
  void RefreshOdds() const { _bettingBoxSub.Call(&IBettingBoxSubscriber::RefreshOdds); }

  uint64_t bettingID_ = 0;
  bool isBetting_ = false;
  BettingTypeEnum bettingType_ = BettingTypeEnum::WIN;
  int16_t firstNumber_ = 0;
  int16_t secondNumber_ = 0;
  int64_t bettingGold_ = 0;
  float odds_ = 0.0f;
  ObserverRef<IBettingBoxSubscriber> _bettingBoxSub;
};

// A bet from the server, checked: a known type and lanes 1 to 12 (two of them for Quinella and Exacta).
struct CheckedBet {
  BettingTypeEnum type = BettingTypeEnum::WIN;
  int16_t firstNumber = 0;
  int16_t secondNumber = 0;  // the second lane when the bet names one, else 0
};
std::optional<CheckedBet> CheckBet(const Betting& betting);

// The ticket list, in the order the tickets were made. Only the game state hub calls the operations.
class UserBettingDataList final : public IUserBettingDataList {
 public:
  int64_t TotalGoldUserBetting() const override;
  int64_t TotalGoldUnplacedUserBetting() const override;
  void SetObserver(IBettingSubscriber* bettingSub) override { _bettingSub.Set(bettingSub); }
  void ClearObserver() override { _bettingSub.Clear(); }

  int32_t UserBettingDataCount() const { return static_cast<int32_t>(_userBettingDataList.size()); }
  std::shared_ptr<UserBettingData> GetUserBettingData(int32_t index) const;  // null outside the list
  // Replaces the list by the server's bets, all placed, numbered from 1. Bets that fail CheckBet are
  // left out.
  void SetUserBettingData(const std::vector<Betting>& bettings, const OddsData& oddsData);
  // Gives every ticket the odds of its lane or pair where the push names it, then refreshes its line.
  void SetUserBettingOdds(const WinAccountMap& winAccounts, const ShowAccountMap& showAccounts,
                          const QuinellaAccountMap& quinellaAccounts, const ExactaAccountMap& exactaAccounts);
  // Marks the ticket placed and refreshes its line. Null, changing nothing, when the ticket is gone or
  // was placed already.
  std::shared_ptr<UserBettingData> SetBettingData(uint64_t bettingID);
  std::shared_ptr<UserBettingData> GetBettingData(uint64_t bettingID) const;  // null when gone
  void AddUserBettingData(BettingTypeEnum bettingType, int16_t firstNumber, int16_t secondNumber,
                          int64_t bettingGold, float odds);
  void RemoveUserBettingData(uint64_t id);  // nothing when there is no such ticket
  void ResetUserBettingData();              // drops the unplaced tickets; the placed ones stay in order
  void ClearUserBettingData();

  void RefreshAddScrollItem() const;
  void RefreshRemoveScrollItem() const;
  void RefreshList() const { _bettingSub.Call(&IBettingSubscriber::RefreshList); }

  std::vector<std::shared_ptr<UserBettingData>> _userBettingDataList;
  uint64_t _bettingID = 0;  // the ID of the next ticket; never lowered by removals
  ObserverRef<IBettingSubscriber> _bettingSub;
};
