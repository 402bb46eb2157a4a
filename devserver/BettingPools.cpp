/*
 * Collects the stakes of one race and turns them into odds. Add books a stake twice, in the total
 * of its type and in the cell of its outcome; Odds divides the one, less the charge, by the other,
 * so the two have to grow together. FillAccounts and Ratios only read the pools, through Stake and
 * Odds. PayoutGold applies such a ratio to a single stake.
 */
#include "devserver/BettingPools.h"

#include <algorithm>
#include <cmath>
#include <utility>

// 20 becomes 0.2, while exactly 1 is kept and takes the whole pool.
BettingPools::BettingPools(float chargeRatio)
    : charge_(std::clamp(chargeRatio > 1.0f ? chargeRatio / 100.0f : chargeRatio, 0.0f, 1.0f)) {}

void BettingPools::Add(BettingTypeEnum type, int16_t first, int16_t second, int64_t stake) {
  totals_[static_cast<std::size_t>(type)] += stake;
  switch (type) {
    case BettingTypeEnum::WIN:
      win_[Cell(first)] += stake;
      break;
    case BettingTypeEnum::SHOW:
      show_[Cell(first)] += stake;
      break;
    case BettingTypeEnum::QUINELLA:
      // 3-7 and 7-3 are one outcome, both booked in cell [3][7]; Stake swaps in the same way.
      if (second < first) std::swap(first, second);
      quinella_[Cell(first)][Cell(second)] += stake;
      break;
    case BettingTypeEnum::EXACTA:
      exacta_[Cell(first)][Cell(second)] += stake;
      break;
  }
}

int64_t BettingPools::Stake(BettingTypeEnum type, int16_t first, int16_t second) const {
  // second may be 0, its default, because the single-lane types do not use it.
  if (first < 1 || first > kMaxLanes || second < 0 || second > kMaxLanes) return 0;
  switch (type) {
    case BettingTypeEnum::WIN:
      return win_[Cell(first)];
    case BettingTypeEnum::SHOW:
      return show_[Cell(first)];
    case BettingTypeEnum::QUINELLA:
      if (second < first) std::swap(first, second);
      return quinella_[Cell(first)][Cell(second)];
    case BettingTypeEnum::EXACTA:
      return exacta_[Cell(first)][Cell(second)];
  }
  return 0;
}

// Example: pool 1000, charge 0.2, stake 300, one share: 800 / 300 = 2.67, cut to 2.6. With all
// 1000 on one outcome the result would be 0.8, which is raised to 1.0.
float BettingPools::OddsFor(int64_t pool, int64_t stake, int64_t shares) const {
  if (stake <= 0) return 0.0f;
  double net = static_cast<double>(pool) * (1.0 - static_cast<double>(charge_)) / static_cast<double>(shares);
  double odds = std::floor(net / static_cast<double>(stake) * 10.0) / 10.0;
  return static_cast<float>(std::max(1.0, odds));
}

float BettingPools::Odds(BettingTypeEnum type, int16_t first, int16_t second) const {
  int64_t shares = type == BettingTypeEnum::SHOW ? 3 : 1;
  return OddsFor(Total(type), Stake(type, first, second), shares);
}

void BettingPools::FillAccounts(int16_t laneCount, WinAccountMap& win, ShowAccountMap& show,
                                QuinellaAccountMap& quinella, ExactaAccountMap& exacta) const {
  // Cleared first, since the loops below only add entries.
  win = {};
  show = {};
  quinella = {};
  exacta = {};
  win.total_ = Total(BettingTypeEnum::WIN);
  show.total_ = Total(BettingTypeEnum::SHOW);
  quinella.total_ = Total(BettingTypeEnum::QUINELLA);
  exacta.total_ = Total(BettingTypeEnum::EXACTA);
  // Stake gives 0 beyond kMaxLanes, so higher lanes would only add empty entries.
  laneCount = std::min(laneCount, kMaxLanes);
  for (int16_t a = 1; a <= laneCount; ++a) {
    win.accounts_.Add(a, GoldOdds(Stake(BettingTypeEnum::WIN, a), Odds(BettingTypeEnum::WIN, a)));
    show.accounts_.Add(a, GoldOdds(Stake(BettingTypeEnum::SHOW, a), Odds(BettingTypeEnum::SHOW, a)));
  }
  for (int16_t a = 1; a <= laneCount; ++a) {
    for (int16_t b = 1; b <= laneCount; ++b) {
      if (a == b) continue;
      if (a < b) {
        quinella.accounts_.Add(LanePair(a, b), GoldOdds(Stake(BettingTypeEnum::QUINELLA, a, b),
                                                        Odds(BettingTypeEnum::QUINELLA, a, b)));
      }
      exacta.accounts_.Add(LanePair(a, b), GoldOdds(Stake(BettingTypeEnum::EXACTA, a, b),
                                                    Odds(BettingTypeEnum::EXACTA, a, b)));
    }
  }
}

PayoutRatio BettingPools::Ratios(int16_t first, int16_t second, int16_t third) const {
  PayoutRatio ratio;
  ratio.win_ = Odds(BettingTypeEnum::WIN, first);
  ratio.shows_ = {Odds(BettingTypeEnum::SHOW, first), Odds(BettingTypeEnum::SHOW, second),
                  Odds(BettingTypeEnum::SHOW, third)};
  ratio.quinella_ = Odds(BettingTypeEnum::QUINELLA, first, second);
  ratio.exacta_ = Odds(BettingTypeEnum::EXACTA, first, second);
  return ratio;
}

// Example: 2.6 as a float is slightly less than 2.6, so a stake of 10 would floor to 25; rounding
// to a tenth first gives 26.
int64_t PayoutGold(int64_t stake, float ratio) {
  // Ratios carry one decimal; reading them back from float must not lose a gold piece.
  double exact = std::round(static_cast<double>(ratio) * 10.0) / 10.0;
  return static_cast<int64_t>(std::floor(static_cast<double>(stake) * exact + 1e-9));
}
