/*
 * Exercises the hub's betting tickets, odds boards and own stakes, and how they feed each other.
 * Server bets replace the ticket list, local bets are appended to it unplaced, and an accepted
 * ticket is marked placed and paid for by its id. Odds pushes fill the boards that new tickets
 * take their odds from, while a separate call refreshes tickets already held. Own stakes are kept
 * beside the odds and are updated by calls of their own, so the tests pair those calls with the
 * ticket calls.
 */
#include "tests/core/data/HubFixture.h"

namespace {

using CoreDataBettingTest = HubTest;

// Ids are collected in list order, so one comparison checks the count, the order and the numbering
// together.
std::vector<uint64_t> TicketIds(const GameDataManager& hub) {
  std::vector<uint64_t> ids;
  ids.reserve(static_cast<std::size_t>(hub.UserBettingDataCount()));
  for (int32_t i = 0; i < hub.UserBettingDataCount(); ++i)
    ids.push_back(hub.GetUserBettingData(i)->BettingID());
  return ids;
}

// An id is never reused while the list lives on; only SetUserBettingData starts the numbering
// again.
TEST_F(CoreDataBettingTest, TicketIdsRestartAtOneAndNeverGoBack) {
  hub.SetUserBettingData({MakeBet(BettingTypeEnum::WIN, {1}, 100), MakeBet(BettingTypeEnum::SHOW, {2}, 200),
                          MakeBet(BettingTypeEnum::QUINELLA, {2, 5}, 300)});
  EXPECT_EQ(TicketIds(hub), (std::vector<uint64_t>{1, 2, 3}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(hub.GetUserBettingData(i)->IsBetting());
  EXPECT_EQ(hub.GetUserBettingData(2)->SecondNumber(), 5);

  // A single-lane bet passes 0 as its second lane. Unlike the server's bets above, a ticket added
  // here starts out unplaced.
  hub.AddUserBettingData(BettingTypeEnum::WIN, 4, 0, 50);
  EXPECT_EQ(hub.GetUserBettingData(3)->BettingID(), 4u);
  EXPECT_FALSE(hub.GetUserBettingData(3)->IsBetting());

  // The reset drops unplaced ticket 4 but not the counter, so the same bet added again becomes 5.
  // Reusing 4 would let a late reply for the dropped ticket match the new one.
  hub.ResetUserBettingData();
  hub.AddUserBettingData(BettingTypeEnum::WIN, 4, 0, 50);
  EXPECT_EQ(TicketIds(hub), (std::vector<uint64_t>{1, 2, 3, 5}));

  hub.SetUserBettingData({MakeBet(BettingTypeEnum::EXACTA, {1, 2}, 10)});
  EXPECT_EQ(TicketIds(hub), (std::vector<uint64_t>{1}));
}

TEST_F(CoreDataBettingTest, ResetKeepsPlacedTicketsInOrderAndTotalsTellThemApart) {
  GiveGold(10'000);
  hub.SetUserBettingData({});  // entering a stadium numbers the tickets from 1
  // The stakes double each time, so every subset has its own sum and a total shows which tickets
  // were counted. With 3 and 1 placed, 200 + 800 = 1,000 remains unplaced out of 1,500.
  hub.AddUserBettingData(BettingTypeEnum::WIN, 1, 0, 100);
  hub.AddUserBettingData(BettingTypeEnum::WIN, 2, 0, 200);
  hub.AddUserBettingData(BettingTypeEnum::WIN, 3, 0, 400);
  hub.AddUserBettingData(BettingTypeEnum::WIN, 4, 0, 800);
  // Tickets are placed as 3, then 1, yet the reset below leaves 1, 3: the list order is that of
  // adding, not of placing.
  hub.SetBettingData(3);
  hub.SetBettingData(1);
  EXPECT_EQ(hub.IUserBettingDataList_().TotalGoldUserBetting(), 1'500);
  EXPECT_EQ(hub.IUserBettingDataList_().TotalGoldUnplacedUserBetting(), 1'000);

  hub.ResetUserBettingData();
  EXPECT_EQ(TicketIds(hub), (std::vector<uint64_t>{1, 3}));
  EXPECT_EQ(hub.IUserBettingDataList_().TotalGoldUnplacedUserBetting(), 0);
}

TEST_F(CoreDataBettingTest, StakeLeavesTheGoldOnceWhenTheServerAccepts) {
  GiveGold(1'000);
  hub.SetUserBettingData({});
  // Adding a ticket costs nothing yet; the 300 is taken when SetBettingData accepts it, which
  // leaves 700.
  hub.AddUserBettingData(BettingTypeEnum::SHOW, 6, 0, 300);
  EXPECT_EQ(hub.IUserData_().Gold(), 1'000);

  const auto placed = hub.SetBettingData(1);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->IsBetting());
  EXPECT_EQ(hub.IUserData_().Gold(), 700);

  // A repeated or stray reply changes nothing.
  EXPECT_EQ(hub.SetBettingData(1), nullptr);
  EXPECT_EQ(hub.SetBettingData(42), nullptr);
  EXPECT_EQ(hub.IUserData_().Gold(), 700);
}

// Builds a win push whose cells carry odds only, with 0 as their gold, so the total is given
// separately and isn't a sum of the cells.
WinAccountMap WinOdds(std::initializer_list<std::pair<int16_t, float>> odds, int64_t total) {
  WinAccountMap map;
  map.total_ = total;
  for (const auto& [lane, value] : odds) map.accounts_.Add(lane, GoldOdds(0, value));
  return map;
}

// Map appears only in the return type, so the caller has to name it. Quinella and exacta maps
// share this code because both are keyed by LanePair.
template <typename Map>
Map PairOdds(std::initializer_list<std::pair<LanePair, float>> odds, int64_t total) {
  Map map;
  map.total_ = total;
  for (const auto& [pair, value] : odds) map.accounts_.Add(pair, GoldOdds(0, value));
  return map;
}

TEST_F(CoreDataBettingTest, OddsPushFillsNamedCellsAndZeroesTheRest) {
  ShowAccountMap show;
  show.total_ = 22;
  show.accounts_.Add(1, GoldOdds(0, 9.0f));
  // This first push gives lane 12 odds of 7. The second one doesn't name that lane, so the 0
  // expected for it below proves that old cells are cleared.
  hub.SetOddsData(WinOdds({{12, 7.0f}}, 1), show, {}, {});
  hub.SetOddsData(
      WinOdds({{1, 1.5f}, {2, 2.5f}, {3, 3.5f}, {4, 4.5f}, {5, 5.5f}, {6, 6.5f}, {7, 7.5f}, {8, 8.5f}}, 11),
      show, PairOdds<QuinellaAccountMap>({{LanePair(2, 7), 12.0f}}, 33),
      PairOdds<ExactaAccountMap>({{LanePair(7, 2), 40.0f}}, 44));

  const IOddsData& odds = hub.IOddsData_();
  EXPECT_EQ(odds.IWinOddsData_().OddsCount(), 12);
  EXPECT_EQ(odds.IWinOddsData_().GetOdds(8), 8.5f);
  // GetOdds takes a lane counted from 1 and GetOddsIndex a position counted from 0, so index 0 is
  // lane 1.
  EXPECT_EQ(odds.IWinOddsData_().GetOddsIndex(0), 1.5f);
  for (int16_t lane = 9; lane <= 12; ++lane) EXPECT_EQ(odds.IWinOddsData_().GetOdds(lane), 0.0f) << lane;
  EXPECT_EQ(odds.IWinOddsData_().TotalGold(), 11);
  EXPECT_EQ(odds.IShowOddsData_().TotalGold(), 22);
  EXPECT_EQ(odds.IQuinellaOddsData_().TotalGold(), 33);
  EXPECT_EQ(odds.IExactaOddsData_().TotalGold(), 44);
  EXPECT_EQ(odds.IQuinellaOddsData_().GetOdds(2, 7), 12.0f);
  // A pair is looked up in the order it was sent, even for a quinella: (2, 7) has odds and (7, 2)
  // stays 0.
  EXPECT_EQ(odds.IQuinellaOddsData_().GetOdds(7, 2), 0.0f);
  EXPECT_EQ(odds.IExactaOddsData_().GetOdds(7, 2), 40.0f);
  EXPECT_EQ(odds.IExactaOddsData_().GetOdds(2, 7), 0.0f);
}

TEST_F(CoreDataBettingTest, LanesOutsideTheTrackAreIgnored) {
  // Lanes run from 1 to 12, so 0, 13 and -1 are dropped while lane 5 of the same push is still
  // stored. Reads outside the range give 0.
  hub.SetOddsData(WinOdds({{0, 1.0f}, {13, 2.0f}, {-1, 3.0f}, {5, 4.0f}}, 0), {},
                  PairOdds<QuinellaAccountMap>({{LanePair(0, 3), 1.0f}, {LanePair(3, 13), 2.0f}}, 0), {});
  const IOddsData& odds = hub.IOddsData_();
  EXPECT_EQ(odds.IWinOddsData_().GetOdds(5), 4.0f);
  EXPECT_EQ(odds.IWinOddsData_().GetOdds(0), 0.0f);
  EXPECT_EQ(odds.IWinOddsData_().GetOdds(13), 0.0f);
  EXPECT_EQ(odds.IWinOddsData_().GetOddsIndex(12), 0.0f);
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(-1), 0);
  EXPECT_EQ(odds.IQuinellaOddsData_().GetOdds(3, 13), 0.0f);

  // A server bet with a lane outside the track, no lanes, one lane of a pair or an unknown type is
  // left out of both the tickets and the own stakes.
  const std::vector<Betting> bets = {MakeBet(BettingTypeEnum::WIN, {13}, 1),
                                     MakeBet(BettingTypeEnum::SHOW, {}, 2),
                                     MakeBet(BettingTypeEnum::EXACTA, {3}, 4),
                                     MakeBet(BettingTypeEnum::QUINELLA, {3, 0}, 8),
                                     MakeBet(static_cast<BettingTypeEnum>(4), {1}, 16),
                                     MakeBet(BettingTypeEnum::WIN, {2}, 32)};
  hub.SetUserBettingData(bets);
  hub.SetOddsDatasUserGold(bets);
  ASSERT_EQ(hub.UserBettingDataCount(), 1);
  EXPECT_EQ(hub.GetUserBettingData(0)->FirstNumber(), 2);
  // Index 1 is lane 2. The other stakes add up to only 31, so 32 here can come from the last bet
  // alone.
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(1), 32);
}

TEST_F(CoreDataBettingTest, OwnStakesByLaneAndPairInTheirOwnOrder) {
  GiveGold(10'000);
  const std::vector<Betting> bets = {MakeBet(BettingTypeEnum::WIN, {3}, 500),
                                     MakeBet(BettingTypeEnum::QUINELLA, {2, 7}, 60),
                                     MakeBet(BettingTypeEnum::EXACTA, {7, 2}, 70)};
  hub.SetUserBettingData(bets);
  hub.SetOddsDatasUserGold(bets);
  const IOddsData& odds = hub.IOddsData_();
  // Index 2 is lane 3, the lane of the 500 bet.
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(2), 500);
  EXPECT_EQ(odds.IQuinellaOddsData_().GetGold(2, 7), 60);
  EXPECT_EQ(odds.IQuinellaOddsData_().GetGold(7, 2), 0);
  EXPECT_EQ(odds.IExactaOddsData_().GetGold(7, 2), 70);

  // The server's three bets took ids 1 to 3, so this ticket is 4. It is placed first and then
  // added to the own stakes by the same id: 500 + 200 = 700.
  hub.AddUserBettingData(BettingTypeEnum::WIN, 3, 0, 200);
  hub.SetBettingData(4);
  hub.SetOddsBettingUserGold(4);
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(2), 700);

  // An odds push keeps the own stakes; the next stadium's bets rebuild them.
  hub.SetOddsData({}, {}, {}, {});
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(2), 700);
  hub.SetOddsDatasUserGold({});
  EXPECT_EQ(odds.IWinOddsData_().GetGoldIndex(2), 0);
}

TEST_F(CoreDataBettingTest, TicketsTakeTheOddsOfTheirOwnCell) {
  hub.SetOddsData(WinOdds({{3, 2.5f}}, 0), {}, PairOdds<QuinellaAccountMap>({{LanePair(2, 7), 12.0f}}, 0),
                  {});
  hub.SetUserBettingData({MakeBet(BettingTypeEnum::QUINELLA, {2, 7}, 10)});
  // The board has a cell for (2, 7) but none for (7, 2), so this ticket starts with odds of 0.
  hub.AddUserBettingData(BettingTypeEnum::QUINELLA, 7, 2, 10);
  hub.AddUserBettingData(BettingTypeEnum::WIN, 3, 0, 10);
  EXPECT_EQ(hub.GetUserBettingData(0)->Odds(), 12.0f);
  EXPECT_EQ(hub.GetUserBettingData(1)->Odds(), 0.0f);
  EXPECT_EQ(hub.GetUserBettingData(2)->Odds(), 2.5f);

  // A later push updates the tickets it names and leaves the others as they were.
  hub.SetUserBettingOdds(WinOdds({{4, 9.0f}}, 0), {},
                         PairOdds<QuinellaAccountMap>({{LanePair(7, 2), 5.0f}}, 0), {});
  // The push names win lane 4 and pair (7, 2). Only the second ticket matches, going from 0 to 5;
  // the win ticket is on lane 3 and keeps 2.5.
  EXPECT_EQ(hub.GetUserBettingData(0)->Odds(), 12.0f);
  EXPECT_EQ(hub.GetUserBettingData(1)->Odds(), 5.0f);
  EXPECT_EQ(hub.GetUserBettingData(2)->Odds(), 2.5f);
}

// A refill must not destroy or overwrite a ticket that a caller still holds: the old one still
// reads 10 after the list is emptied, while index 0 of the empty list gives null.
TEST_F(CoreDataBettingTest, TicketHeldByALineOutlivesTheListsRefill) {
  hub.AddUserBettingData(BettingTypeEnum::WIN, 1, 0, 10);
  const auto held = hub.GetUserBettingData(0);
  hub.SetUserBettingData({});
  EXPECT_EQ(hub.UserBettingDataCount(), 0);
  EXPECT_EQ(held->BettingGold(), 10);
  EXPECT_EQ(hub.GetUserBettingData(0), nullptr);
}

}  // namespace
