#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/ReplayInterfaces.h"
#include "core/data/ReplayRecords.h"

// One of the player's bets on the raced race.
class UserRaceBettingData final : public IUserRaceBettingData {
 public:
  UserRaceBettingData() = default;
  UserRaceBettingData(BettingTypeEnum bettingType, int16_t firstNumber, int16_t secondNumber,
                      int64_t bettingGold, float odds)
      : bettingType_(bettingType),
        firstNumber_(firstNumber),
        secondNumber_(secondNumber),
        bettingGold_(bettingGold),
        odds_(odds) {}

  BettingTypeEnum BettingType() const override { return bettingType_; }
  int16_t FirstNumber() const override { return firstNumber_; }
  int16_t SecondNumber() const override { return secondNumber_; }
  int64_t BettingGold() const override { return bettingGold_; }
  float Odds() const override { return odds_; }

  BettingTypeEnum bettingType_ = BettingTypeEnum::WIN;
  int16_t firstNumber_ = 0;
  int16_t secondNumber_ = 0;
  int64_t bettingGold_ = 0;
  float odds_ = 0.0f;
};

// The player's bets on the raced race, one list per bet type. Each look-up takes the first match.
class UserRaceBettingDataList final : public IUserRaceBettingDataList {
 public:
  using Bets = std::vector<std::shared_ptr<UserRaceBettingData>>;

  std::shared_ptr<IUserRaceBettingData> GetWinRaceBetting(int32_t number) const override;
  std::shared_ptr<IUserRaceBettingData> GetShowRaceBetting(int32_t number) const override;
  std::shared_ptr<IUserRaceBettingData> GetQuinRaceBetting(int32_t firstNumber,
                                                           int32_t secondNumber) const override;
  std::shared_ptr<IUserRaceBettingData> GetExactRaceBetting(int32_t firstNumber,
                                                            int32_t secondNumber) const override;
  bool IsBetting(int32_t number) const override;
  bool IsBettingWin(int32_t number) const override;
  bool IsBettingShow(int32_t number) const override;
  bool IsBettingQuin(int32_t number) const override;
  bool IsBettingExact(int32_t number) const override;

  // Rebuilds the four lists from the stakes; each takes the odds of its lane or pair from the ratio
  // dictionary of its type (0 when it has none). Stakes on lanes outside 1 to 12 are left out.
  void SetUserRaceBettingData(const RepalyBettingData& replayBetting);
  void ClearData();

  Bets _winBettingDataList;
  Bets _showBettingDataList;
  Bets _quinBettingDataList;
  Bets _exactBettingDataList;
};
