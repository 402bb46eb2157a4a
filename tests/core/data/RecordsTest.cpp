/*
 * Checks the plain record types: pairs compare and hash by value, which lets them serve as
 * dictionary keys, fresh records are empty and zeroed, and dictionaries are read back in the order
 * they were filled.
 */
#include <gtest/gtest.h>

#include "core/data/MessageRecords.h"

namespace {

TEST(CoreDataPairTest, EqualsByValueAndOrderMatters) {
  EXPECT_EQ(LanePair(2, 7), LanePair(2, 7));
  EXPECT_NE(LanePair(2, 7), LanePair(7, 2));
  EXPECT_TRUE(GoldOdds(1000, 2.5f).Equals(GoldOdds(1000, 2.5f)));
  EXPECT_FALSE(GoldOdds(1000, 2.5f).Equals(GoldOdds(1000, 2.4f)));
  EXPECT_EQ(LanePair(), LanePair(0, 0));
}

TEST(CoreDataPairTest, HashesAsTheWireFormatDefines) {
  // h(First) * -1521134295 + h(Second) + 936306022 in wrapping 32-bit arithmetic.
  EXPECT_EQ(LanePair(2, 7).GetHashCode(), 751996863);
  // A 16-bit lane hashes to its bits repeated in both halves: 2 gives 131074 and 7 gives 458759.
  // Multiplying just the first part makes the order count, so (7, 2) differs from (2, 7).
  EXPECT_EQ(LanePair(7, 2).GetHashCode(), 289749383);
  EXPECT_EQ(LanePair(-1, 0).GetHashCode(), -1837526979);
  // The gold part hashes to 1000 and the float to its bit pattern, 1075838976 for 2.5.
  EXPECT_EQ(GoldOdds(1000, 2.5f).GetHashCode(), 1296272782);
  // Both zeros are equal, so they hash alike.
  EXPECT_EQ(GoldOdds(-1, -0.0f).GetHashCode(), GoldOdds(-1, 0.0f).GetHashCode());
}

TEST(CoreDataPairTest, FreshlyMadePairFindsTheDictionaryEntry) {
  platform::OrderedMap<LanePair, GoldOdds> accounts;
  accounts.Add(LanePair(2, 7), GoldOdds(10, 3.5f));
  accounts.Add(LanePair(7, 2), GoldOdds(20, 9.5f));
  ASSERT_NE(accounts.Find(LanePair(2, 7)), nullptr);
  EXPECT_EQ(accounts.Find(LanePair(2, 7))->Second, 3.5f);
  EXPECT_EQ(accounts.Find(LanePair(7, 2))->Second, 9.5f);
  EXPECT_EQ(accounts.Find(LanePair(2, 8)), nullptr);
  // A key already present is refused, and Add reports it by returning false.
  EXPECT_FALSE(accounts.Add(LanePair(2, 7), GoldOdds()));
}

TEST(CoreDataRecordsTest, ConstructorsMakeEmptyRecords) {
  // A const object without an initializer compiles only if its type initializes its members
  // itself, so these declarations are already part of the check.
  const Betting betting;
  EXPECT_TRUE(betting.laneNos_.empty());
  EXPECT_EQ(betting.bet_, 0);
  EXPECT_EQ(betting.type_, 0);

  const Stadium stadium;
  EXPECT_TRUE(stadium.entrants_.empty());
  EXPECT_EQ(stadium.state_.state_, 0);

  const Entrant entrant;
  EXPECT_TRUE(entrant.horseRanks_.empty());
  EXPECT_TRUE(entrant.jockeyRanks_.empty());
  EXPECT_EQ(entrant.jockeyWinningProb_.win_, 0.0f);
  EXPECT_EQ(entrant.horseWinningProb_.show_, 0.0f);

  const QuinellaAccountMap quinella;
  EXPECT_EQ(quinella.total_, 0);
  EXPECT_EQ(quinella.accounts_.Count(), 0u);
}

TEST(CoreDataRecordsTest, DictionariesKeepWireOrder) {
  RepalyBettingData bets;
  // The keys are neither ascending nor descending, so a container that sorts them would yield 2,
  // 5, 9 and fail.
  bets.goldWin_.Add(9, 100);
  bets.goldWin_.Add(2, 200);
  bets.goldWin_.Add(5, 300);
  std::vector<int16_t> lanes;
  for (const auto& [lane, gold] : bets.goldWin_) lanes.push_back(lane);
  EXPECT_EQ(lanes, (std::vector<int16_t>{9, 2, 5}));
}

}  // namespace
