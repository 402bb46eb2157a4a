#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/util/TrackLine.h"
#include "devserver/RaceForm.h"
#include "devserver/StadiumSchedule.h"
#include "devserver/TrackAsset.h"

namespace {

// Stadium 1 of the built-in tables with eight runners a race and 80 other players' tickets.
struct Schedule {
  explicit Schedule(uint64_t seed, int32_t bettors = 80)
      : schedule(1, tables, 1, line, StageDurations{}, 8, seed, 0.0, bettors) {}
  std::vector<float> WinOdds() const {
    std::vector<float> odds;
    for (int16_t lane = 1; lane <= 8; ++lane)
      odds.push_back(schedule.Current().pools.Odds(BettingTypeEnum::WIN, lane));
    return odds;
  }
  GameTables tables = DefaultTables();
  TrackLine line{MakeOvalTrack(1200.0f)};
  StadiumSchedule schedule;
};

// Each race opens with other players' stakes: the same for a seed, drawn by the runners' form, so the
// odds differ from runner to runner and a bet moves them.
TEST(DevserverStakes, TheSeededPoolsFollowTheSeedAndTheFormAndMoveWithABet) {
  Schedule one(7), again(7), other(8), none(7, 0);
  EXPECT_EQ(one.WinOdds(), again.WinOdds());
  EXPECT_NE(one.WinOdds(), other.WinOdds());
  EXPECT_EQ(none.WinOdds(), std::vector<float>(8, 0.0f));  // no stakes: no odds known yet
  const BettingPools& pools = one.schedule.Current().pools;
  for (auto type :
       {BettingTypeEnum::WIN, BettingTypeEnum::SHOW, BettingTypeEnum::QUINELLA, BettingTypeEnum::EXACTA})
    EXPECT_GT(pools.Total(type), 0) << static_cast<int>(type);
  std::vector<float> odds = one.WinOdds();
  std::sort(odds.begin(), odds.end());
  EXPECT_GT(std::unique(odds.begin(), odds.end()) - odds.begin(), 3);

  // Over many races the strongest runner of a race draws more Win stakes than the weakest.
  int strongerBacked = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Schedule race(seed);
    const Race& drawn = race.schedule.Current();
    std::size_t strong = 0, weak = 0;
    for (std::size_t i = 0; i < drawn.runners.size(); ++i) {
      if (HorseForm(drawn.runners[i].horse) > HorseForm(drawn.runners[strong].horse)) strong = i;
      if (HorseForm(drawn.runners[i].horse) < HorseForm(drawn.runners[weak].horse)) weak = i;
    }
    strongerBacked += drawn.pools.Stake(BettingTypeEnum::WIN, static_cast<int16_t>(strong + 1)) >
                              drawn.pools.Stake(BettingTypeEnum::WIN, static_cast<int16_t>(weak + 1))
                          ? 1
                          : 0;
  }
  EXPECT_GE(strongerBacked, 16);

  // A player's bet on lane 1 shortens its odds and lengthens the others'.
  std::vector<State> changes;
  std::vector<Settlement> settlements;
  one.schedule.MoveTo(State::BETTING, 0.0, changes, settlements);
  const std::vector<float> before = one.WinOdds();
  Account account;
  account.userNo = 1;
  account.gold = 100000;
  ASSERT_EQ(one.schedule.Bet(account, Betting{0, {1}, 5000}), ErrorCode::OK);
  const std::vector<float> after = one.WinOdds();
  EXPECT_LT(after[0], before[0]);
  for (std::size_t lane = 1; lane < 8; ++lane)
    if (before[lane] > 0.0f) {
      EXPECT_GE(after[lane], before[lane]) << lane + 1;
    }
  EXPECT_GT(after[1] + after[2] + after[3], before[1] + before[2] + before[3]);
}

// Every runner comes with a record: up to five recent places and its rates over all its races, the
// same for a seed; the races it runs here put their places in front.
TEST(DevserverHistory, RunnersComeWithASeededRecordThatTheirRacesExtend) {
  const RaceHistory seeded = SeededHistory(0.5f, 8, 3);
  EXPECT_EQ(SeededHistory(0.5f, 8, 3).ranks, seeded.ranks);
  EXPECT_GE(seeded.starts, 2);
  EXPECT_EQ(seeded.ranks.size(), std::min<std::size_t>(static_cast<std::size_t>(seeded.starts), 5));
  for (int8_t rank : seeded.ranks) {
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 8);
  }
  // Form tells: the strongest win far more often than the weakest.
  int strongWins = 0, weakWins = 0;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    strongWins += SeededHistory(1.0f, 8, seed).wins;
    weakWins += SeededHistory(0.0f, 8, seed).wins;
  }
  EXPECT_GT(strongWins, 3 * weakWins);

  RaceHistory history;
  for (int place : {4, 1, 2, 3, 6, 5}) history.Add(static_cast<int8_t>(place));
  EXPECT_EQ(history.ranks, (std::deque<int8_t>{5, 6, 3, 2, 1}));
  EXPECT_EQ(history.starts, 6);
  const WinningProb rates = history.Rates();
  EXPECT_FLOAT_EQ(rates.win_, 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(rates.quin_, 2.0f / 6.0f);
  EXPECT_FLOAT_EQ(rates.show_, 3.0f / 6.0f);
  EXPECT_FLOAT_EQ(RaceHistory{}.Rates().show_, 0.0f);

  // Through the schedule: a stadium with exactly eight horses runs them all again in the next race.
  Schedule race(5);
  race.tables.horses.resize(8);
  race.tables.jockeys.resize(8);
  StadiumSchedule schedule(1, race.tables, 1, race.line, StageDurations{}, 8, 5, 0.0, 80);
  ASSERT_EQ(schedule.Current().entrants.size(), 8u);
  std::map<int32_t, Entrant> first;
  for (const Entrant& entrant : schedule.Current().entrants) {
    EXPECT_FALSE(entrant.horseRanks_.empty());
    first[entrant.horseNo_] = entrant;
  }
  std::vector<State> changes;
  std::vector<Settlement> settlements;
  schedule.MoveTo(State::RACING, 0.0, changes, settlements);
  const Replay replay = schedule.Current().replay;
  schedule.MoveTo(State::IDLE, 0.0, changes, settlements);
  const Race* ran = schedule.Last();
  ASSERT_NE(ran, nullptr);
  ASSERT_EQ(replay.records_.size(), 8u);
  for (const Entrant& entrant : schedule.Current().entrants) {
    SCOPED_TRACE(entrant.horseNo_);
    int16_t lane = 0;
    for (const Entrant& before : ran->entrants)
      if (before.horseNo_ == entrant.horseNo_) lane = before.laneNo_;
    ASSERT_NE(lane, 0);
    int8_t place = 0;
    for (std::size_t i = 0; i < replay.records_.size(); ++i)
      if (replay.records_[i].laneNumber_ == lane) place = static_cast<int8_t>(i + 1);
    ASSERT_FALSE(entrant.horseRanks_.empty());
    EXPECT_EQ(entrant.horseRanks_.front(), place);
    const std::vector<int8_t>& earlier = first[entrant.horseNo_].horseRanks_;
    EXPECT_EQ(std::vector<int8_t>(entrant.horseRanks_.begin() + 1, entrant.horseRanks_.end()),
              std::vector<int8_t>(earlier.begin(), earlier.begin() + static_cast<long>(std::min<std::size_t>(
                                                                         earlier.size(), 4))));
    if (place == 1) {
      EXPECT_GT(entrant.horseWinningProb_.win_, first[entrant.horseNo_].horseWinningProb_.win_);
    }
  }
}

}  // namespace
