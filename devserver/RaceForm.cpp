/*
 * Turns stat rows into a form between 0 and 1, makes up past results from such a form, and fills
 * betting pools with simulated tickets. SeededHistory and SeedPools each build their own generator
 * from the caller's seed, so adding or reordering a draw changes the results that follow it.
 */
#include "devserver/RaceForm.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/text/Random.h"

namespace {

// The tables' values run from about 40 to 90.
float Scaled(float mean) {
  return std::clamp((mean - 40.0f) / 50.0f, 0.0f, 1.0f);
}

// A lane drawn by weight, 1-based; `skip` (a lane, or 0) is never drawn.
int16_t DrawLane(platform::Random& random, const std::vector<float>& weights, int16_t skip) {
  // The skipped lane is left out of the total as well as the walk. With weights 1, 2, 1 and lane 2
  // skipped, the total is 2, and a draw of 1.5 passes lane 1 and ends on lane 3.
  float total = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (static_cast<int16_t>(i + 1) != skip) total += weights[i];
  float at = random.Range(0.0f, total);
  int16_t last = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const auto lane = static_cast<int16_t>(i + 1);
    if (lane == skip) continue;
    last = lane;
    at -= weights[i];
    if (at <= 0.0f) return lane;
  }
  // Rounding can leave `at` just above zero after the last subtraction; the last drawable lane is
  // then taken. The result is 0 only if there was no such lane.
  return last;
}

}  // namespace

float HorseForm(const HorseProperty& horse) {
  return Scaled(static_cast<float>(horse.CON() + horse.STR() + horse.AGL() + horse.STA()) / 4.0f);
}

float JockeyForm(const JockeyProperty& jockey) {
  return Scaled(static_cast<float>(jockey.TNC() + jockey.BLC() + jockey.RFX()) / 3.0f);
}

void RaceHistory::Add(int8_t place) {
  ranks.push_front(place);
  // Only the newest places are kept, but the counters below cover every start. They nest: a win
  // also counts as a quinella and a show.
  if (ranks.size() > kRecent) ranks.pop_back();
  ++starts;
  wins += place == 1 ? 1 : 0;
  quinellas += place >= 1 && place <= 2 ? 1 : 0;
  shows += place >= 1 && place <= 3 ? 1 : 0;
}

WinningProb RaceHistory::Rates() const {
  WinningProb prob;
  if (starts <= 0) return prob;
  const auto n = static_cast<float>(starts);
  prob.win_ = static_cast<float>(wins) / n;
  prob.quin_ = static_cast<float>(quinellas) / n;
  prob.show_ = static_cast<float>(shows) / n;
  return prob;
}

RaceHistory SeededHistory(float form, int16_t fieldSize, uint64_t seed) {
  platform::Random random(seed);
  RaceHistory history;
  const int32_t starts = random.RangeInt(2, 31);
  for (int32_t race = 0; race < starts; ++race) {
    // A day's showing against rivals of any form; luck counts for much on one day.
    const float showing = form + random.Range(-0.4f, 0.4f);
    int32_t place = 1;
    // The place is one plus the number of rivals who did better, so a field of 12 gives 1 to 12.
    for (int16_t rival = 1; rival < fieldSize; ++rival) place += random.Range(-0.2f, 1.2f) > showing ? 1 : 0;
    history.Add(static_cast<int8_t>(place));
  }
  return history;
}

void SeedPools(BettingPools& pools, const std::vector<float>& strengths, const SimulatedStakes& stakes,
               uint64_t seed) {
  // Pair bets need a second lane that differs from the first.
  if (strengths.size() < 2 || stakes.bettors <= 0) return;
  platform::Random random(seed);
  std::vector<float> weights(strengths.size());
  std::transform(strengths.begin(), strengths.end(), weights.begin(),
                 [](float strength) { return std::exp(5.0f * strength); });
  const int64_t unit = std::max<int64_t>(stakes.unit, 1);
  for (int32_t bettor = 0; bettor < stakes.bettors; ++bettor) {
    const float kind = random.Value();
    const BettingTypeEnum type = kind < 0.35f   ? BettingTypeEnum::WIN
                                 : kind < 0.6f  ? BettingTypeEnum::SHOW
                                 : kind < 0.85f ? BettingTypeEnum::QUINELLA
                                                : BettingTypeEnum::EXACTA;
    const int16_t first = DrawLane(random, weights, 0);
    const bool pair = type == BettingTypeEnum::QUINELLA || type == BettingTypeEnum::EXACTA;
    const int16_t second = pair ? DrawLane(random, weights, first) : int16_t{0};
    pools.Add(type, first, second, stakes.minimum + unit * random.RangeInt(0, 11));
  }
}
