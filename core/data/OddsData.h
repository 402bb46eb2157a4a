#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/data/BettingInterfaces.h"
#include "core/data/Lanes.h"
#include "core/data/ObserverRef.h"
#include "core/data/ReadySubscribers.h"

// Odds and own stakes by lane (lane n at index n - 1). Out-of-range lanes read as 0 and are not written.
template <typename Interface>
class LaneOddsTable : public Interface {
 public:
  int64_t TotalGold() const override { return totalGold_; }
  int32_t OddsCount() const override { return static_cast<int32_t>(oddses_.size()); }
  float GetOdds(int16_t number) const override { return GetOddsIndex(number - 1); }
  float GetOddsIndex(int32_t index) const override { return IsIndex(index) ? oddses_[Slot(index)] : 0.0f; }
  int64_t GetGoldIndex(int32_t index) const override { return IsIndex(index) ? golds_[Slot(index)] : 0; }

  void InitOdds() { oddses_.fill(0.0f); }
  void InitGold() { golds_.fill(0); }
  // Each returns false, changing nothing, for a lane outside 1 to 12.
  bool SetOdds(int32_t lane, float odds) {
    if (!IsValidLane(lane)) return false;
    oddses_[Slot(lane - 1)] = odds;
    return true;
  }
  bool AddGold(int32_t lane, int64_t gold) {
    if (!IsValidLane(lane)) return false;
    golds_[Slot(lane - 1)] += gold;
    return true;
  }

  int64_t totalGold_ = 0;
  std::array<float, kLaneCount> oddses_{};
  std::array<int64_t, kLaneCount> golds_{};

 private:
  static bool IsIndex(int32_t index) { return index >= 0 && index < kLaneCount; }
  static std::size_t Slot(int32_t index) { return static_cast<std::size_t>(index); }
};

// Odds and own stakes by lane pair (first, second) at [first - 1][second - 1].
template <typename Interface>
class PairOddsTable : public Interface {
 public:
  int64_t TotalGold() const override { return totalGold_; }
  float GetOdds(int32_t firstNumber, int32_t SecondNumber) const override {
    return IsPair(firstNumber, SecondNumber) ? oddses_[Slot(firstNumber)][Slot(SecondNumber)] : 0.0f;
  }
  int64_t GetGold(int32_t firstNumber, int32_t SecondNumber) const override {
    return IsPair(firstNumber, SecondNumber) ? golds_[Slot(firstNumber)][Slot(SecondNumber)] : 0;
  }

  void InitOdds() {
    for (auto& row : oddses_) row.fill(0.0f);
  }
  void InitGold() {
    for (auto& row : golds_) row.fill(0);
  }
  // Each returns false, changing nothing, when a lane lies outside 1 to 12.
  bool SetOdds(int32_t first, int32_t second, float odds) {
    if (!IsPair(first, second)) return false;
    oddses_[Slot(first)][Slot(second)] = odds;
    return true;
  }
  bool AddGold(int32_t first, int32_t second, int64_t gold) {
    if (!IsPair(first, second)) return false;
    golds_[Slot(first)][Slot(second)] += gold;
    return true;
  }

  int64_t totalGold_ = 0;
  std::array<std::array<float, kLaneCount>, kLaneCount> oddses_{};
  std::array<std::array<int64_t, kLaneCount>, kLaneCount> golds_{};

 private:
  static bool IsPair(int32_t first, int32_t second) { return IsValidLane(first) && IsValidLane(second); }
  static std::size_t Slot(int32_t lane) { return static_cast<std::size_t>(lane - 1); }
};

class WinOddsData final : public LaneOddsTable<IWinOddsData> {};
class ShowOddsData final : public LaneOddsTable<IShowOddsData> {};
class QuinellaOddsData final : public PairOddsTable<IQuinellaOddsData> {};
class ExactaOddsData final : public PairOddsTable<IExactaOddsData> {};

// The entered stadium's four odds tables. Only the game state hub writes them.
class OddsData final : public IOddsData {
 public:
  const IWinOddsData& IWinOddsData_() const override { return _winOddsData; }
  const IShowOddsData& IShowOddsData_() const override { return _showOddsData; }
  const IQuinellaOddsData& IQuinellaOddsData_() const override { return _quinellaOddsData; }
  const IExactaOddsData& IExactaOddsData_() const override { return _exactaOddsData; }
  void SetObserver(IBettingSubscriber* bettingSub) override { _bettingSub.Set(bettingSub); }
  void ClearObserver() override { _bettingSub.Clear(); }

  void InitOdds();
  void InitGold();
  void RefreshOdds() const { _bettingSub.Call(&IBettingSubscriber::RefreshOdds); }

  // The current odds of a bet's lane or pair; 0 for an unknown type or a lane outside 1 to 12.
  float CurrentOdds(BettingTypeEnum type, int16_t firstNumber, int16_t secondNumber) const;
  // Adds a stake to the own stake of its lane or pair; false, changing nothing, when the type or a
  // lane is out of range.
  bool AddOwnStake(BettingTypeEnum type, int16_t firstNumber, int16_t secondNumber, int64_t gold);

  WinOddsData _winOddsData;
  ShowOddsData _showOddsData;
  QuinellaOddsData _quinellaOddsData;
  ExactaOddsData _exactaOddsData;
  ObserverRef<IBettingSubscriber> _bettingSub;
};
