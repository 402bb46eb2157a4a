#pragma once

#include <cstdint>
#include <vector>

// A stadium's state: a State value and when it ends (OLE Automation date).
struct StadiumState {
  int32_t state_ = 0;
  double expiresAt_ = 0.0;
};

// Rates of Win, Quinella and Show as fractions from 0 to 1.
struct WinningProb {
  float win_ = 0.0f;
  float quin_ = 0.0f;
  float show_ = 0.0f;
};

// One runner of the coming race.
struct Entrant {
  int16_t laneNo_ = 0;
  int32_t horseNo_ = 0;   // row of the horse table, from 1
  int32_t jockeyNo_ = 0;  // row of the jockey table, from 1
  std::vector<int8_t> horseRanks_;
  std::vector<int8_t> jockeyRanks_;
  WinningProb jockeyWinningProb_;
  WinningProb horseWinningProb_;
};

// One stadium and its coming race. The entrant order is the order used everywhere (colour row, lists).
struct Stadium {
  int16_t stadiumNo_ = 0;
  int64_t raceNo_ = 0;
  int16_t trackNo_ = 0;  // row of the stadium track table, from 1
  StadiumState state_;
  std::vector<Entrant> entrants_;
  double date_ = 0.0;  // OLE Automation date of the race
  int16_t round_ = 0;
};
