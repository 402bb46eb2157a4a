#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/data/StadiumRecords.h"
#include "devserver/BettingPools.h"
#include "devserver/GameTables.h"

// A horse's or a jockey's form: its table values on a scale of 0 (the weakest the tables hold) to 1.
float HorseForm(const HorseProperty& horse);
float JockeyForm(const JockeyProperty& jockey);

// A horse's or a jockey's record: the places of its last five races, latest first, and how often it
// came first, in the first two and in the first three over all its races.
struct RaceHistory {
  static constexpr std::size_t kRecent = 5;
  std::deque<int8_t> ranks;
  int32_t starts = 0;
  int32_t wins = 0;
  int32_t quinellas = 0;
  int32_t shows = 0;

  void Add(int8_t place);
  WinningProb Rates() const;
};

// A record of a few to some thirty past races in fields of `fieldSize`, placed by `form` and luck; the
// same for the same seed.
RaceHistory SeededHistory(float form, int16_t fieldSize, uint64_t seed);

// What other players stake on a race before the player comes: `bettors` tickets of every bet type,
// each of the stadium's minimum up to ten units more, on lanes drawn by their runners' `strengths`
// (lane n at n - 1; a stronger runner draws far more stakes). The same for the same seed.
struct SimulatedStakes {
  int32_t bettors = 80;
  int64_t minimum = 100;
  int64_t unit = 100;
};
void SeedPools(BettingPools& pools, const std::vector<float>& strengths, const SimulatedStakes& stakes,
               uint64_t seed);
