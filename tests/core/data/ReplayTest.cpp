/*
 * Feeds replays and raced bets to the hub and reads them back through its data interfaces. A
 * replay is split up by separate calls: SetHorsePosition turns frames ordered by place into one
 * track per lane, SetRaceRanking keeps the order of each frame and makes frame 0 current, and
 * SetRecord takes the finishing times and payout ratios. SetCurrentRanking then moves through the
 * stored frames. Loading a new replay must replace what the previous one left, and values that fit
 * nothing must be ignored.
 */
#include <limits>
#include <string>

#include "tests/core/data/HubFixture.h"

namespace {

using CoreDataReplayTest = HubTest;

struct ClockCase {
  float seconds;
  const char* text;
};

// The test framework finds this overload by its name and uses it to describe the parameter;
// otherwise it would print the raw bytes, including a pointer.
void PrintTo(const ClockCase& clock, std::ostream* out) {
  *out << clock.seconds << " s";
}

class CoreDataRaceClockTest : public HubTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CoreDataRaceClockTest, ShowsMinutesSecondsAndRoundedMilliseconds) {
  hub.SetRaceTime(GetParam().seconds);
  EXPECT_EQ(hub.IRaceTimeData_().RaceTime(), GetParam().text);
}

// Rounding happens before the split into minutes and seconds: 59.9996 becomes 60.000 and carries
// over to "01:00.000" instead of showing 60 seconds. Hours are dropped: 3725.5 seconds are 62
// minutes and 5.5 seconds, shown as "02:05.500".
INSTANTIATE_TEST_SUITE_P(Times, CoreDataRaceClockTest,
                         ::testing::Values(ClockCase{0.0f, "00:00.000"}, ClockCase{83.4567f, "01:23.457"},
                                           ClockCase{59.9996f, "01:00.000"}, ClockCase{3725.5f, "02:05.500"},
                                           ClockCase{0.0005f, "00:00.001"}),
                         [](const auto& test) {
                           // "01:23.457" -> "01_23_457"
                           std::string name = test.param.text;
                           // Test names may hold only letters, digits and underscores, so the
                           // separators are replaced.
                           for (char& c : name) {
                             if (c == ':' || c == '.') c = '_';
                           }
                           return name;
                         });

TEST_F(CoreDataReplayTest, ClockIgnoresValuesThatAreNoTime) {
  hub.SetRaceTime(12.0f);
  hub.SetRaceTime(std::numeric_limits<float>::quiet_NaN());
  hub.SetRaceTime(std::numeric_limits<float>::infinity());
  // A finite number, but far too large for a time in milliseconds to fit a 64-bit integer. Like
  // NaN and infinity, it leaves the earlier 12 seconds on display.
  hub.SetRaceTime(3e30f);
  EXPECT_EQ(hub.IRaceTimeData_().RaceTime(), "00:12.000");
}

TEST_F(CoreDataReplayTest, RankingsPerFrameAndPositionsPerLane) {
  Replay replay;
  // The lanes are listed by place: in the first frame lane 3 leads, then lanes 1 and 2.
  replay.frames_ = {MakeFrame(0.0f, {3, 1, 2}), MakeFrame(0.5f, {1, 3, 2})};
  hub.SetHorsePosition(replay);
  hub.SetRaceRanking(replay);

  const auto horses = hub.IHorsePositionDataList_().HorsePositionDatas();
  ASSERT_EQ(horses.size(), 3u);
  // Lane 3 led the first frame (place 0) and was second in the next.
  EXPECT_EQ(horses[2]->Positions(), (std::vector<glm::vec3>{{3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 1.0f}}));
  // The result is indexed by lane minus one. In these frames x holds the lane and z the place, so
  // lane 1 moves from z = 1 to z = 0 as it takes the lead.
  EXPECT_EQ(horses[0]->Positions(), (std::vector<glm::vec3>{{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}));
  EXPECT_EQ(hub.IHorsePositionDataList_().TimeStamps(), (std::vector<float>{0.0f, 0.5f}));

  // The current ranking is frame 0 at once, but the race page hears of it only when playback moves.
  hub.ICurrentRankingData_().SetObserver(&racePage);
  EXPECT_EQ(hub.ICurrentRankingData_().Ranking(), (std::vector<int16_t>{3, 1, 2}));
  EXPECT_EQ(hub.GetFirstRankingLane(), 3);
  // Attaching the observer must not trigger a call by itself.
  EXPECT_TRUE(log.empty());

  hub.SetCurrentRanking(1);
  EXPECT_EQ(hub.ICurrentRankingData_().Ranking(), (std::vector<int16_t>{1, 3, 2}));
  EXPECT_EQ(hub.GetFirstRankingLane(), 1);
  EXPECT_EQ(hub.ICurrentRankingData_().GameBuffs(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(hub.ICurrentRankingData_().CourseBuffs(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(hub.ICurrentRankingData_().GameBuff(0));
  // Index 3 is one past the three runners and answers false instead of reading outside the list.
  EXPECT_FALSE(hub.ICurrentRankingData_().GameBuff(3));
  EXPECT_EQ(hub.ICurrentRankingData_().RankingView()[1], 3);

  // A replay without frames empties the lists but leaves the current ranking alone.
  hub.SetHorsePosition(Replay{});
  hub.SetRaceRanking(Replay{});
  EXPECT_TRUE(hub.IHorsePositionDataList_().HorsePositionDatas().empty());
  EXPECT_TRUE(hub.IHorsePositionDataList_().TimeStamps().empty());
  EXPECT_EQ(hub.GetFirstRankingLane(), 1);
}

TEST_F(CoreDataReplayTest, LanesWithoutAnEntryOfTheFirstFrameAreIgnored) {
  Replay replay;
  // The first frame has two entries, so lanes 1 and 2 are known. In the second frame lanes 5 and 0
  // fall outside that range and are skipped, while lane 1 is still picked up from the fourth
  // place.
  replay.frames_ = {MakeFrame(0.0f, {1, 2}), MakeFrame(0.5f, {2, 5, 0, 1})};
  hub.SetHorsePosition(replay);
  const auto horses = hub.IHorsePositionDataList_().HorsePositionDatas();
  ASSERT_EQ(horses.size(), 2u);
  EXPECT_EQ(horses[0]->Positions().size(), 2u);
  EXPECT_EQ(horses[1]->Positions().size(), 2u);

  // A manager built directly, apart from the fixture's hub, so no replay has been loaded into it.
  EXPECT_EQ(GameDataManager().GetFirstRankingLane(), 0);  // no ranking yet
}

TEST_F(CoreDataReplayTest, SecondReplayWithFewerHorsesLeavesNothingBehind) {
  Replay first;
  first.frames_ = {MakeFrame(0.0f, {1, 2, 3, 4}), MakeFrame(0.5f, {4, 3, 2, 1})};
  first.records_ = {{4, 61.5f}, {3, 62.0f}, {2, 62.5f}, {1, 63.0f}};
  hub.SetHorsePosition(first);
  hub.SetRaceRanking(first);
  hub.SetRecord(first);

  Replay second;
  // Smaller in each respect: two horses instead of four, one frame instead of two and two records
  // instead of four. Anything kept from the first race would show up in the counts below.
  second.frames_ = {MakeFrame(0.0f, {2, 1})};
  second.records_ = {{1, 59.0f}, {2, 60.0f}};
  hub.SetHorsePosition(second);
  hub.SetRaceRanking(second);
  hub.SetRecord(second);

  EXPECT_EQ(hub.IHorsePositionDataList_().HorsePositionDatas().size(), 2u);
  EXPECT_EQ(hub.IHorsePositionDataList_().HorsePositionDatas()[0]->Positions().size(), 1u);
  EXPECT_EQ(hub.IRecordDataList_().RecordDataListCount(), 2);
  EXPECT_EQ(hub.IRecordDataList_().GetRecordData(0)->LaneNumber(), 1);
  EXPECT_EQ(hub.IRecordDataList_().GetRecordData(1)->Record(), 60.0f);
  EXPECT_EQ(hub.IRecordDataList_().GetRecordData(2), nullptr);
  // Index 1 is now out of range, so the call is ignored and the ranking stays at frame 0 of the
  // second race, lanes 2 and 1.
  hub.SetCurrentRanking(1);  // the first race's second frame is gone
  EXPECT_EQ(hub.ICurrentRankingData_().Ranking(), (std::vector<int16_t>{2, 1}));
}

TEST_F(CoreDataReplayTest, PayoutRatiosAreKeptAsOneList) {
  Replay replay;
  // The values are sums of powers of two, which a float holds exactly, so comparing with == is
  // sound.
  replay.payoutRatio_ = {2.5f, {1.5f, 1.25f, 1.125f}, 8.0f, 16.0f};
  hub.SetRecord(replay);
  const IPayoutRatioData& ratio = hub.IPayoutRatioData_();
  EXPECT_EQ(ratio.Win(), 2.5f);
  EXPECT_EQ(ratio.Show(), (std::vector<float>{1.5f, 1.25f, 1.125f}));
  // Equal addresses show that Show() returns a reference to the stored list and does not build a
  // new one on each call.
  EXPECT_EQ(&ratio.Show(), &hub.IPayoutRatioData_().Show());
  EXPECT_EQ(ratio.Quinella(), 8.0f);
  EXPECT_EQ(ratio.Exacta(), 16.0f);
}

TEST_F(CoreDataReplayTest, MinimapTakesTheFirstTwoValues) {
  hub.SetMinimapRatio(std::vector<float>{0.25f, 0.75f, 9.0f});
  // A list with fewer than two values is ignored as a whole; X keeps 0.25 and does not become 0.5.
  hub.SetMinimapRatio(std::vector<float>{0.5f});
  EXPECT_EQ(hub.IMinimapData_().XRatio(), 0.25f);
  EXPECT_EQ(hub.IMinimapData_().YRatio(), 0.75f);
}

// Loads one bet of each kind, plus two with impossible lanes. Stakes and odds arrive in separate
// dictionaries under the same key, and the hub has to join them.
class CoreDataRacedBetsTest : public HubTest {
 public:
  void SetUp() override {
    HubTest::SetUp();
    RepalyBettingData bets;
    bets.goldWin_.Add(4, 100);
    // The odds are read from the second part of the pair; the stake comes from goldWin_, not from
    // the 0 here.
    bets.winPayoutRatio_.Add(4, GoldOdds(0, 3.5f));
    bets.goldShow_.Add(6, 200);  // no ratio for it
    bets.goldQunella_.Add(LanePair(3, 5), 300);
    bets.quinellaPayoutRatio_.Add(LanePair(3, 5), GoldOdds(0, 12.0f));
    bets.goldExacta_.Add(LanePair(8, 2), 400);
    bets.exactaPayoutRatio_.Add(LanePair(8, 2), GoldOdds(0, 40.0f));
    bets.goldWin_.Add(13, 500);                 // no such lane
    bets.goldExacta_.Add(LanePair(0, 2), 600);  // nor here
    hub.SetUserRaceBettingDataList(bets);
  }
  const IUserRaceBettingDataList& raced() const { return hub.IUserRaceBettingDataList_(); }
};

TEST_F(CoreDataRacedBetsTest, FoundByLaneOrPair) {
  const auto win = raced().GetWinRaceBetting(4);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->BettingType(), BettingTypeEnum::WIN);
  EXPECT_EQ(win->BettingGold(), 100);
  EXPECT_EQ(win->Odds(), 3.5f);
  // Win and show bets concern one lane, so their second number is 0, which is no valid lane.
  EXPECT_EQ(win->SecondNumber(), 0);
  ASSERT_NE(raced().GetShowRaceBetting(6), nullptr);
  // A bet without a matching ratio is kept with odds of 0 rather than dropped.
  EXPECT_EQ(raced().GetShowRaceBetting(6)->Odds(), 0.0f);
  EXPECT_EQ(raced().GetShowRaceBetting(6)->SecondNumber(), 0);

  // Quinella from either order, Exacta only in its own.
  ASSERT_NE(raced().GetQuinRaceBetting(3, 5), nullptr);
  // Both orders must lead to the same object, not to two equal ones.
  EXPECT_EQ(raced().GetQuinRaceBetting(5, 3), raced().GetQuinRaceBetting(3, 5));
  EXPECT_EQ(raced().GetQuinRaceBetting(3, 5)->Odds(), 12.0f);
  ASSERT_NE(raced().GetExactRaceBetting(8, 2), nullptr);
  EXPECT_EQ(raced().GetExactRaceBetting(8, 2)->Odds(), 40.0f);
  EXPECT_EQ(raced().GetExactRaceBetting(2, 8), nullptr);

  EXPECT_EQ(raced().GetWinRaceBetting(13), nullptr);
  EXPECT_EQ(raced().GetExactRaceBetting(0, 2), nullptr);
}

TEST_F(CoreDataRacedBetsTest, WhichLanesCarryABet) {
  struct LaneCase {
    int32_t lane;
    bool any, win, show, quin, exact;
  };
  // Columns after the lane are any, win, show, quinella and exacta. Both lanes of a pair count as
  // carrying the bet, so 3 and 5 are marked by the quinella and 8 and 2 by the exacta. Lanes 13
  // and 0 stay false although SetUp supplied bets naming them.
  const LaneCase cases[] = {
      {4, true, true, false, false, false},   {6, true, false, true, false, false},
      {3, true, false, false, true, false},   {5, true, false, false, true, false},
      {2, true, false, false, false, true},   {8, true, false, false, false, true},
      {1, false, false, false, false, false}, {13, false, false, false, false, false},
      {0, false, false, false, false, false},
  };
  for (const LaneCase& c : cases) {
    // Adds the lane to failure messages, since the rows share the same checks.
    SCOPED_TRACE(c.lane);
    EXPECT_EQ(raced().IsBetting(c.lane), c.any);
    EXPECT_EQ(raced().IsBettingWin(c.lane), c.win);
    EXPECT_EQ(raced().IsBettingShow(c.lane), c.show);
    EXPECT_EQ(raced().IsBettingQuin(c.lane), c.quin);
    EXPECT_EQ(raced().IsBettingExact(c.lane), c.exact);
  }
}

TEST_F(CoreDataRacedBetsTest, NextReplayReplacesTheBets) {
  // Empty data must clear both ways of asking: the lookup of a bet and the marks per lane.
  hub.SetUserRaceBettingDataList(RepalyBettingData{});
  EXPECT_EQ(raced().GetWinRaceBetting(4), nullptr);
  EXPECT_FALSE(raced().IsBetting(3));
}

}  // namespace
