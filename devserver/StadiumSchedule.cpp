/*
 * Runs one stadium's endless cycle of drawing a race, taking bets on it, simulating it and paying
 * it out. Advance and MoveTo both go through Enter, which does the work of each change of stage in
 * a fixed order. The race in `current_` gathers entrants, pools, bets and then its replay, and
 * moves to `last_` once it is settled, so its replay can still be asked for. Finished races extend
 * the horses' and jockeys' histories, which feed the entrants and the simulated stakes of later
 * draws. Random choices derive from the one seed together with stadium, race or row numbers.
 */
#include "devserver/StadiumSchedule.h"

#include <algorithm>
#include <numeric>

#include "devserver/BetRules.h"
#include "platform/text/Random.h"

namespace {
// Points in time (`now`, `expiresAt_`, a race's date) are counted in days and the stage durations
// in seconds, so each sum of the two divides by this.
constexpr double kSecondsPerDay = 86400.0;
// Seeds of the records and the simulated stakes, apart from the races' own.
constexpr uint64_t kHorseSalt = 0x486F727365ull;
// Differs from the horses' salt, so horse 3 and jockey 3 don't get their histories from the same
// seed.
constexpr uint64_t kJockeySalt = 0x4A6F636B6579ull;
constexpr uint64_t kStakeSalt = 0x5374616B6573ull;

// Multiplying by an odd constant modulo 2^64 maps different values to different results, so under
// one seed and salt no two values share a seed, and neighbouring numbers end up far apart.
uint64_t Mix(uint64_t seed, uint64_t salt, uint64_t value) {
  return seed ^ salt ^ (value * 0x9E3779B97F4A7C15ull);
}
}  // namespace

// The tables and the line are kept by reference and must outlive the schedule. The entrant count
// is held to at least 3, because ratios and winning bets need three finishers.
StadiumSchedule::StadiumSchedule(int16_t stadiumNo, const GameTables& tables, int16_t trackNo,
                                 const TrackLine& line, StageDurations durations, int16_t entrantCount,
                                 uint64_t seed, double now, int32_t simulatedBettors)
    : stadiumNo_(stadiumNo),
      tables_(tables),
      trackNo_(trackNo),
      line_(line),
      durations_(durations),
      entrantCount_(std::clamp<int16_t>(entrantCount, 3, kMaxLanes)),
      seed_(seed),
      simulatedBettors_(simulatedBettors) {
  // The first race is drawn directly rather than through Enter, which would try to settle a race
  // that doesn't exist yet.
  DrawRace(now);
  expiresAt_ = now + Duration(State::IDLE) / kSecondsPerDay;
}

// The racing stage depends on the replay, so it has its full length only after RunRace; before
// that it answers the configured minimum.
double StadiumSchedule::Duration(State state) const {
  switch (state) {
    case State::IDLE:
      return durations_.idleSeconds;
    case State::BETTING:
      return durations_.bettingSeconds;
    case State::RACING:
      return durations_.racingCoversReplay && current_ && current_->raced
                 ? RacingStageSeconds(current_->replay, durations_.racingSeconds)
                 : durations_.racingSeconds;
  }
  return durations_.idleSeconds;
}

void StadiumSchedule::Advance(double now, std::vector<State>& changes, std::vector<Settlement>& settlements) {
  // A long pause (a debugger, a stopped clock) moves one stage per call rather than racing through many.
  if (now < expiresAt_) return;
  State next = state_ == State::IDLE      ? State::BETTING
               : state_ == State::BETTING ? State::RACING
                                          : State::IDLE;
  // A call that comes slightly late starts the next stage at the old expiry, so small delays don't
  // add up. After a longer pause the start is set to one second before `now`: 0.2 s late starts
  // 0.2 s ago, 300 s late starts 1 s ago.
  double start = std::max(expiresAt_, now - 1.0 / kSecondsPerDay);
  Enter(next, start, settlements);
  changes.push_back(next);
}

// Does nothing, and leaves the expiry alone, when the stadium is already in `state`. Going from
// RACING to BETTING passes through IDLE, so the old race is settled and a new one drawn on the
// way.
void StadiumSchedule::MoveTo(State state, double now, std::vector<State>& changes,
                             std::vector<Settlement>& settlements) {
  for (int guard = 0; guard < 3 && state_ != state; ++guard) {
    State next = state_ == State::IDLE      ? State::BETTING
                 : state_ == State::BETTING ? State::RACING
                                            : State::IDLE;
    Enter(next, now, settlements);
    changes.push_back(next);
  }
}

// The order matters: the race is run before Duration reads its replay, and it is settled before it
// moves to `last_`. The new draw comes after settling, so it sees the histories with the race just
// ended.
void StadiumSchedule::Enter(State state, double now, std::vector<Settlement>& settlements) {
  if (state == State::RACING) RunRace();
  if (state == State::IDLE) {
    Settle(settlements);
    // Frees the race before the last, so a pointer obtained from Last or ReplayRace must not be
    // kept across this change. The moved race itself stays at its address.
    last_ = std::move(current_);
    DrawRace(now);
  }
  state_ = state;
  expiresAt_ = now + Duration(state) / kSecondsPerDay;
  if (state == State::IDLE) current_->date = expiresAt_ + Duration(State::BETTING) / kSecondsPerDay;
  // Betting may have begun early or late, so the start is set again to the moment this stage
  // really ends.
  if (state == State::BETTING) current_->date = expiresAt_;
}

// Builds the coming race aside and puts it in `current_` at the end. The outcome depends on the
// seed, the stadium, the race number, the tables and the histories so far.
void StadiumSchedule::DrawRace(double now) {
  auto race = std::make_unique<Race>();
  race->raceNo = nextRaceNo_++;
  // Rounds run from 1 to 10000 and start over: race 10000 is round 10000, race 10001 is round 1.
  race->round = static_cast<int16_t>((race->raceNo - 1) % 10000 + 1);
  race->trackNo = trackNo_;
  race->pools = BettingPools(Row().ChargeRatioStadium());
  race->date = now + (Duration(State::IDLE) + Duration(State::BETTING)) / kSecondsPerDay;
  platform::Random random(seed_ ^ (static_cast<uint64_t>(stadiumNo_) << 40) ^
                          (static_cast<uint64_t>(race->raceNo) * 0x9E3779B97F4A7C15ull));
  // Rows of this stadium first; any row when the stadium has too few.
  auto pick = [&](auto& rows, int16_t count) {
    // Holds row numbers counted from 1, as entrants store them, hence the `- 1` wherever a table
    // is indexed. A row with stadium 0 counts as belonging to each stadium.
    std::vector<int32_t> own, all;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      all.push_back(static_cast<int32_t>(i + 1));
      if (rows[i].StadiumID() == stadiumNo_ || rows[i].StadiumID() == 0)
        own.push_back(static_cast<int32_t>(i + 1));
    }
    std::vector<int32_t>& pool = own.size() >= static_cast<std::size_t>(count) ? own : all;
    // Shuffles the whole pool and then cuts it to `count`, so no horse or jockey appears twice in
    // a race.
    for (std::size_t i = pool.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(random.RangeInt(0, static_cast<int32_t>(i)));
      std::swap(pool[i - 1], pool[j]);
    }
    pool.resize(std::min(pool.size(), static_cast<std::size_t>(count)));
    return pool;
  };
  // Small tables shrink the field: 12 wanted with 9 horses and 20 jockeys gives 9 lanes.
  int16_t count = static_cast<int16_t>(std::min<std::size_t>(
      {static_cast<std::size_t>(entrantCount_), tables_.horses.size(), tables_.jockeys.size()}));
  std::vector<int32_t> horses = pick(tables_.horses, count);
  std::vector<int32_t> jockeys = pick(tables_.jockeys, count);
  count = static_cast<int16_t>(std::min(horses.size(), jockeys.size()));
  for (int16_t lane = 1; lane <= count; ++lane) {
    auto index = static_cast<std::size_t>(lane - 1);
    Entrant entrant;
    entrant.laneNo_ = lane;
    entrant.horseNo_ = horses[index];
    entrant.jockeyNo_ = jockeys[index];
    const RaceHistory& horse = HorseHistory(entrant.horseNo_);
    const RaceHistory& jockey = JockeyHistory(entrant.jockeyNo_);
    // Copied as they stand at the draw, so the entrants shown for this race don't change when
    // later results are added.
    entrant.horseRanks_.assign(horse.ranks.begin(), horse.ranks.end());
    entrant.jockeyRanks_.assign(jockey.ranks.begin(), jockey.ranks.end());
    entrant.horseWinningProb_ = horse.Rates();
    entrant.jockeyWinningProb_ = jockey.Rates();
    race->entrants.push_back(entrant);
    race->runners.push_back({lane, tables_.horses[static_cast<std::size_t>(entrant.horseNo_ - 1)],
                             tables_.jockeys[static_cast<std::size_t>(entrant.jockeyNo_ - 1)]});
  }
  // Other players back a runner by its form, its rider's and how often it has won.
  std::vector<float> strengths;
  for (std::size_t i = 0; i < race->entrants.size(); ++i) {
    // The weights add up to 1: a horse's form of 0.5, a jockey's of 1.0 and a win rate of 0.1 give
    // 0.3 + 0.2 + 0.02 = 0.52.
    strengths.push_back(0.6f * HorseForm(race->runners[i].horse) +
                        0.2f * JockeyForm(race->runners[i].jockey) +
                        0.2f * race->entrants[i].horseWinningProb_.win_);
  }
  SimulatedStakes stakes;
  stakes.bettors = simulatedBettors_;
  stakes.minimum = Row().MinBetCoin();
  stakes.unit = Row().Unit();
  SeedPools(race->pools, strengths, stakes,
            Mix(seed_, kStakeSalt,
                (static_cast<uint64_t>(stadiumNo_) << 32) ^ static_cast<uint64_t>(race->raceNo)));
  current_ = std::move(race);
}

// Makes the replay once; a second call returns at once, so both the start of racing and Settle may
// ask for it.
void StadiumSchedule::RunRace() {
  Race& race = *current_;
  if (race.raced) return;
  RaceSetup setup;
  setup.line = &line_;
  setup.startPosSpace = Row().StartPosSpace();
  setup.horseSpace = Row().HorseSpace();
  setup.runners = race.runners;
  setup.seed = seed_ ^ (static_cast<uint64_t>(stadiumNo_) << 48) ^ static_cast<uint64_t>(race.raceNo);
  race.replay = SimulateRace(setup);
  const auto& records = race.replay.records_;
  if (records.size() >= 3) {
    // Fixes the ratios from the pools as they are now, simulated stakes included. Payouts use this
    // copy, not the pools.
    race.replay.payoutRatio_ =
        race.pools.Ratios(records[0].laneNumber_, records[1].laneNumber_, records[2].laneNumber_);
  }
  race.raced = true;
}

double RacingStageSeconds(const Replay& replay, double minimum) {
  double running = replay.frames_.empty() ? 0.0 : static_cast<double>(replay.frames_.back().timestamp_);
  if (replay.records_.size() >= 3)
    running = std::max(running, static_cast<double>(replay.records_[2].record_) + 2.0);
  // A replay that runs 63.5 s needs 8 + 63.5 + 8 = 79.5 s, so a minimum of 90 stands; one of 80 s
  // needs 96 and stretches the stage.
  return std::max(minimum, kRaceLeadInSeconds + running + kResultDirectingSeconds);
}

int PlaceOf(const Replay& replay, int16_t lane) {
  for (std::size_t i = 0; i < replay.records_.size() && i < 3; ++i) {
    if (replay.records_[i].laneNumber_ == lane) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Also answers 0 while the race has no replay, since its records are then empty.
float WinningRatio(const Race& race, const Betting& betting) {
  const Replay& replay = race.replay;
  if (replay.records_.size() < 3 || betting.laneNos_.empty()) return 0.0f;
  int16_t first = replay.records_[0].laneNumber_, second = replay.records_[1].laneNumber_;
  int16_t a = betting.laneNos_[0];
  // Lanes count from 1, so 0 stands for an absent second lane and matches no finisher.
  int16_t b = betting.laneNos_.size() > 1 ? betting.laneNos_[1] : int16_t{0};
  switch (static_cast<BettingTypeEnum>(betting.type_)) {
    case BettingTypeEnum::WIN:
      return a == first ? replay.payoutRatio_.win_ : 0.0f;
    case BettingTypeEnum::SHOW: {
      int place = PlaceOf(replay, a);
      // A show bet has a ratio for each place: a lane that came second takes `shows_[1]`.
      return place == 0 ? 0.0f : replay.payoutRatio_.shows_[static_cast<std::size_t>(place - 1)];
    }
    case BettingTypeEnum::QUINELLA:
      // With lane 4 first and lane 2 second, a quinella on 2 and 4 wins, while an exacta has to
      // name 4 and then 2.
      return (a == first && b == second) || (a == second && b == first) ? replay.payoutRatio_.quinella_
                                                                        : 0.0f;
    case BettingTypeEnum::EXACTA:
      return a == first && b == second ? replay.payoutRatio_.exacta_ : 0.0f;
  }
  return 0.0f;
}

// Lists the winning bets for the caller and credits no account itself. It must run once per race,
// since a second run would add the same places to the histories again.
void StadiumSchedule::Settle(std::vector<Settlement>& settlements) {
  Race& race = *current_;
  if (!race.raced) RunRace();
  for (const PlacedBet& bet : race.bets) {
    float ratio = WinningRatio(race, bet.betting);
    // A losing bet leaves no settlement, so the caller hears only of wins.
    if (ratio <= 0.0f) continue;
    Settlement s;
    s.userNo = bet.userNo;
    s.payout.type_ = bet.betting.type_;
    s.payout.round_ = race.round;
    s.payout.bet_gold_ = bet.betting.bet_;
    s.payout.payout_ratio_ = ratio;
    s.payout.gold_ = PayoutGold(bet.betting.bet_, ratio);
    s.payout.stadiumNo_ = stadiumNo_;
    settlements.push_back(s);
  }
  const auto& records = race.replay.records_;
  for (std::size_t place = 0; place < records.size(); ++place) {
    for (const Entrant& e : race.entrants) {
      if (e.laneNo_ != records[place].laneNumber_) continue;
      // Capped at 99 to fit the `int8_t` that histories store.
      auto rank = static_cast<int8_t>(std::min<std::size_t>(place + 1, 99));
      HorseHistory(e.horseNo_).Add(rank);
      JockeyHistory(e.jockeyNo_).Add(rank);
    }
  }
}

// Seeds the history when the row is first asked for and afterwards answers the stored one with its
// added races. References stay valid while others are inserted, because a `std::map` doesn't move
// its elements.
RaceHistory& StadiumSchedule::HorseHistory(int32_t horseNo) {
  auto found = horseHistory_.find(horseNo);
  if (found != horseHistory_.end()) return found->second;
  const HorseProperty& horse = tables_.horses[static_cast<std::size_t>(horseNo - 1)];
  return horseHistory_[horseNo] = SeededHistory(HorseForm(horse), entrantCount_,
                                                Mix(seed_, kHorseSalt, static_cast<uint64_t>(horseNo)));
}

// Works as HorseHistory does, with the jockey's own form and salt.
RaceHistory& StadiumSchedule::JockeyHistory(int32_t jockeyNo) {
  auto found = jockeyHistory_.find(jockeyNo);
  if (found != jockeyHistory_.end()) return found->second;
  const JockeyProperty& jockey = tables_.jockeys[static_cast<std::size_t>(jockeyNo - 1)];
  return jockeyHistory_[jockeyNo] = SeededHistory(JockeyForm(jockey), entrantCount_,
                                                  Mix(seed_, kJockeySalt, static_cast<uint64_t>(jockeyNo)));
}

Stadium StadiumSchedule::StadiumRecord() const {
  Stadium stadium;
  stadium.stadiumNo_ = stadiumNo_;
  stadium.raceNo_ = current_->raceNo;
  stadium.trackNo_ = current_->trackNo;
  stadium.state_ = StateRecord();
  stadium.entrants_ = current_->entrants;
  stadium.date_ = current_->date;
  stadium.round_ = current_->round;
  return stadium;
}

// Null until the first race has been settled, so callers have to check.
const Race* StadiumSchedule::ReplayRace() const {
  if (state_ == State::RACING && current_->raced) return current_.get();
  return last_.get();
}

// Changes nothing unless CheckBet answers OK. An accepted stake leaves the account at once and
// enters the pools, so it moves the odds.
ErrorCode StadiumSchedule::Bet(Account& account, const Betting& betting) {
  Race& race = *current_;
  BetContext context;
  context.state = state_;
  context.gold = account.gold;
  auto staked = race.staked.find(account.userNo);
  // The player's total over this race's earlier bets, handed to CheckBet along with the gold still
  // held.
  context.placedThisRace = staked == race.staked.end() ? 0 : staked->second;
  context.laneCount = static_cast<int16_t>(race.entrants.size());
  context.stadium = &Row();
  ErrorCode check = CheckBet(context, betting);
  if (check != ErrorCode::OK) return check;
  Betting kept = betting;
  auto type = static_cast<BettingTypeEnum>(betting.type_);
  // One order for both ways of naming a pair lets ReplayBettingOf add up bets on 2-5 and 5-2 under
  // one key.
  if (type == BettingTypeEnum::QUINELLA && kept.laneNos_[1] < kept.laneNos_[0]) {
    std::swap(kept.laneNos_[0], kept.laneNos_[1]);
  }
  account.gold -= kept.bet_;
  account.totalSpent += kept.bet_;
  account.stats.bets[betting.type_]++;
  race.staked[account.userNo] += kept.bet_;
  race.pools.Add(type, kept.laneNos_[0], kept.laneNos_.size() > 1 ? kept.laneNos_[1] : int16_t{0}, kept.bet_);
  // Comes last because `kept` is moved from here.
  race.bets.push_back({account.userNo, std::move(kept)});
  return ErrorCode::OK;
}

// Looks at the current race alone, so the answer is empty again once a new race is drawn.
std::vector<Betting> StadiumSchedule::BetsOf(int64_t userNo) const {
  std::vector<Betting> bets;
  for (const PlacedBet& bet : current_->bets) {
    if (bet.userNo == userNo) bets.push_back(bet.betting);
  }
  return bets;
}

// Adds up a player's bets by type and lane or pair: two bets of 100 on lane 4 to win become one
// entry of 200.
RepalyBettingData StadiumSchedule::ReplayBettingOf(const Race& race, int64_t userNo) {
  RepalyBettingData data;
  for (const PlacedBet& bet : race.bets) {
    if (bet.userNo != userNo) continue;
    const Betting& b = bet.betting;
    auto type = static_cast<BettingTypeEnum>(b.type_);
    int16_t first = b.laneNos_[0];
    int16_t second = b.laneNos_.size() > 1 ? b.laneNos_[1] : int16_t{0};
    // The odds are given whether or not the bet won; `won` is what tells, being worked out from
    // ratio 0 for a loser.
    float ratio = race.pools.Odds(type, first, second);
    int64_t won = PayoutGold(b.bet_, WinningRatio(race, b));
    auto addLane = [&](auto& gold, auto& ratios) {
      if (int64_t* stake = gold.Find(first)) {
        *stake += b.bet_;
        // The stake and ratio maps gain their keys together, so a key found in one is in the
        // other. The odds needn't be updated, as the pools don't change during the loop.
        ratios.Find(first)->First += won;
      } else {
        gold.Add(first, b.bet_);
        ratios.Add(first, GoldOdds(won, ratio));
      }
    };
    auto addPair = [&](auto& gold, auto& ratios) {
      LanePair pair(first, second);
      if (int64_t* stake = gold.Find(pair)) {
        *stake += b.bet_;
        ratios.Find(pair)->First += won;
      } else {
        gold.Add(pair, b.bet_);
        ratios.Add(pair, GoldOdds(won, ratio));
      }
    };
    switch (type) {
      case BettingTypeEnum::WIN:
        addLane(data.goldWin_, data.winPayoutRatio_);
        break;
      case BettingTypeEnum::SHOW:
        addLane(data.goldShow_, data.showsPayoutRatio_);
        break;
      case BettingTypeEnum::QUINELLA:
        addPair(data.goldQunella_, data.quinellaPayoutRatio_);
        break;
      case BettingTypeEnum::EXACTA:
        addPair(data.goldExacta_, data.exactaPayoutRatio_);
        break;
    }
  }
  return data;
}
