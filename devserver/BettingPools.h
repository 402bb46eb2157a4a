#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/data/BettingRecords.h"
#include "core/data/GameEnums.h"
#include "core/data/ReplayRecords.h"

inline constexpr int16_t kMaxLanes = 12;

// The pari-mutuel pools of one race: the stakes per bet type and lane (Win, Show), unordered lane pair
// (Quinella, kept lower lane first) or ordered pair (Exacta). Odds are the pool less the house's
// charge divided by the stakes on the outcome (Show shares its pool between the three places), cut
// down to one decimal and never below 1.0; an outcome with no stake has odds 0 (not known yet).
class BettingPools {
 public:
  // The house's share, 0..1; a value above 1 is taken as a percent.
  explicit BettingPools(float chargeRatio = 0.2f);

  // Lanes must be 1..kMaxLanes (checked by the bet rules before).
  void Add(BettingTypeEnum type, int16_t first, int16_t second, int64_t stake);
  int64_t Total(BettingTypeEnum type) const { return totals_[static_cast<std::size_t>(type)]; }
  int64_t Stake(BettingTypeEnum type, int16_t first, int16_t second = 0) const;
  float Odds(BettingTypeEnum type, int16_t first, int16_t second = 0) const;

  // The maps of the odds push for lanes 1..laneCount: every lane, every lower-first pair, every ordered pair.
  void FillAccounts(int16_t laneCount, WinAccountMap& win, ShowAccountMap& show, QuinellaAccountMap& quinella,
                    ExactaAccountMap& exacta) const;
  // The ratios that the first three places pay.
  PayoutRatio Ratios(int16_t first, int16_t second, int16_t third) const;

 private:
  static std::size_t Cell(int16_t lane) { return static_cast<std::size_t>(lane); }
  float OddsFor(int64_t pool, int64_t stake, int64_t shares) const;

  float charge_;
  std::array<int64_t, 4> totals_{};
  std::array<int64_t, kMaxLanes + 1> win_{};
  std::array<int64_t, kMaxLanes + 1> show_{};
  std::array<std::array<int64_t, kMaxLanes + 1>, kMaxLanes + 1> quinella_{};
  std::array<std::array<int64_t, kMaxLanes + 1>, kMaxLanes + 1> exacta_{};
};

// Gold paid for a stake at a ratio: whole gold, rounded down.
int64_t PayoutGold(int64_t stake, float ratio);
