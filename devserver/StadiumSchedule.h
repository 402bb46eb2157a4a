#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/data/MailRecords.h"
#include "core/data/ReplayRecords.h"
#include "core/data/StadiumRecords.h"
#include "core/util/TrackLine.h"
#include "devserver/Accounts.h"
#include "devserver/BettingPools.h"
#include "devserver/GameTables.h"
#include "devserver/RaceForm.h"
#include "devserver/RaceSimulation.h"

struct StageDurations {
  double idleSeconds = 20.0;
  double bettingSeconds = 60.0;
  double racingSeconds = 90.0;  // at least; a longer race gets the time it needs (RacingStageSeconds)
  // False: the racing stage lasts racingSeconds whatever the race, for clients that play a race faster
  // than real time; their payouts may then arrive while they still watch it.
  bool racingCoversReplay = true;
};

// How long a client takes around a replay: the race scene loads and the camera flies in to the gate
// with the count-down before the running, and the result directing plays after it.
inline constexpr double kRaceLeadInSeconds = 8.0;
inline constexpr double kResultDirectingSeconds = 8.0;

struct PlacedBet {
  int64_t userNo = 0;
  Betting betting;  // Quinella lanes kept lower first
};

// One race of a stadium: its entrants, pools and bets, and once raced its replay.
struct Race {
  int64_t raceNo = 0;
  int16_t round = 0;
  int16_t trackNo = 0;
  double date = 0.0;  // when it starts running
  std::vector<Entrant> entrants;
  std::vector<RaceRunner> runners;
  BettingPools pools;
  std::vector<PlacedBet> bets;
  std::map<int64_t, int64_t> staked;  // per player
  Replay replay;
  bool raced = false;
};

// A winning bet's payout for one player.
struct Settlement {
  int64_t userNo = 0;
  PayOut payout;
};

// One stadium cycling IDLE -> BETTING -> RACING -> IDLE. The coming race is drawn when the stadium turns
// idle, its pools seeded with `simulatedBettors` other players' tickets drawn by the runners' form; it
// runs (the replay is made) when betting ends and is paid out when racing ends. Every horse and jockey
// comes with a seeded record that the races it runs here extend.
class StadiumSchedule {
 public:
  StadiumSchedule(int16_t stadiumNo, const GameTables& tables, int16_t trackNo, const TrackLine& line,
                  StageDurations durations, int16_t entrantCount, uint64_t seed, double now,
                  int32_t simulatedBettors = 0);

  int16_t StadiumNo() const { return stadiumNo_; }
  State CurrentState() const { return state_; }
  StadiumState StateRecord() const { return {static_cast<int32_t>(state_), expiresAt_}; }
  const StadiumProperty& Row() const { return tables_.stadiums[static_cast<std::size_t>(stadiumNo_ - 1)]; }
  const TrackLine& Line() const { return line_; }

  // Moves on through every stage whose time is up; each change is appended to `changes`, and the
  // payouts of a race that ended to `settlements`.
  void Advance(double now, std::vector<State>& changes, std::vector<Settlement>& settlements);
  // Moves at once to `state` (through the stages in between, so a race is never skipped half made).
  void MoveTo(State state, double now, std::vector<State>& changes, std::vector<Settlement>& settlements);

  Stadium StadiumRecord() const;
  const Race& Current() const { return *current_; }
  const Race* Last() const { return last_.get(); }
  // The race whose replay a player asks for: the running one while racing, else the last one run.
  const Race* ReplayRace() const;

  ErrorCode Bet(Account& account, const Betting& betting);
  std::vector<Betting> BetsOf(int64_t userNo) const;
  static RepalyBettingData ReplayBettingOf(const Race& race, int64_t userNo);

 private:
  void Enter(State state, double now, std::vector<Settlement>& settlements);
  void DrawRace(double now);
  void RunRace();
  void Settle(std::vector<Settlement>& settlements);
  double Duration(State state) const;

  int16_t stadiumNo_;
  const GameTables& tables_;
  int16_t trackNo_;
  const TrackLine& line_;
  StageDurations durations_;
  int16_t entrantCount_;
  uint64_t seed_;
  State state_ = State::IDLE;
  double expiresAt_ = 0.0;
  int64_t nextRaceNo_ = 1;
  std::unique_ptr<Race> current_;
  std::unique_ptr<Race> last_;
  RaceHistory& HorseHistory(int32_t horseNo);
  RaceHistory& JockeyHistory(int32_t jockeyNo);

  int32_t simulatedBettors_;
  std::map<int32_t, RaceHistory> horseHistory_;   // per horse row, seeded when first drawn
  std::map<int32_t, RaceHistory> jockeyHistory_;  // per jockey row
};

// The racing stage of a race with this replay: `minimum`, or longer when the lead-in, the running (to its
// last frame, or 2 s past the third finisher) and the result directing take longer, so that the next
// schedule never cuts a race short.
double RacingStageSeconds(const Replay& replay, double minimum);

// Where a lane finished among the first three, 0 when it did not.
int PlaceOf(const Replay& replay, int16_t lane);
// The ratio a bet wins, 0 when it loses.
float WinningRatio(const Race& race, const Betting& betting);
