/*
 * Exercises the hub's two views of the stadiums: the list of states, and the one stadium the
 * player has entered. A list push and an entered-stadium push are separate calls, so an update
 * meant for both has to be sent through both. Entering a stadium replaces its details and entrants
 * and lowers the race flag, which a later racing push raises when no observer is there to take it.
 */
#include "tests/core/data/HubFixture.h"

namespace {

class CoreDataStadiumTest : public HubTest {
 public:
  // Keys run from 1 to count in order, so list position and stadium number agree. State 0 reads
  // back as IDLE, and the time travels as an OLE date.
  void FillList(int16_t count) {
    platform::OrderedMap<int16_t, StadiumState> states;
    for (int16_t key = 1; key <= count; ++key) states.Add(key, StadiumState{0, Noon().ToOADate()});
    hub.SetStadiumStateDatas(states);
  }

  // Enters in state 1, which reads back as BETTING, with the time at three minutes past noon so
  // that a later push shows up as a change.
  void Enter(int16_t stadiumNo) {
    Stadium stadium;
    stadium.stadiumNo_ = stadiumNo;
    stadium.state_ = {1, Noon().AddMinutes(3).ToOADate()};
    hub.SetStadiumData(stadium);
  }
};

TEST_F(CoreDataStadiumTest, NewEnteredStadiumIsStadiumOneIdleWithoutEntrants) {
  // A hub of its own, untouched by the fixture's setup, shows the values that hold before any
  // stadium is entered.
  const GameDataManager fresh;
  EXPECT_EQ(fresh.CurrentStadiumData().StadiumIndex(), 1);
  EXPECT_EQ(fresh.CurrentStadiumData().EntrantListCount(), 0);
  EXPECT_EQ(fresh.CurrentStadiumData().StadiumState(), State::IDLE);
  EXPECT_EQ(fresh.CurrentStadiumData().RemainTime(), Noon());
  EXPECT_EQ(fresh.CurrentStadiumData().GetEntrantData(0), nullptr);
}

TEST_F(CoreDataStadiumTest, ListIsInArrivalOrderAndReadFromOne) {
  platform::OrderedMap<int16_t, StadiumState> states;
  // Stadium 2 is added before stadium 1, so position 1 must return stadium 2. Positions count from
  // 1, and both 0 and 3 give null.
  states.Add(2, StadiumState{1, Noon().AddMinutes(1).ToOADate()});
  states.Add(1, StadiumState{2, Noon().AddMinutes(2).ToOADate()});
  hub.SetStadiumStateDatas(states);
  ASSERT_EQ(hub.StadiumDateCount(), 2);
  EXPECT_EQ(hub.GetStadiumStateData(1)->StadiumIndex(), 2);
  EXPECT_EQ(hub.GetStadiumStateData(1)->StadiumState(), State::BETTING);
  EXPECT_EQ(hub.GetStadiumStateData(2)->RemainTime(), Noon().AddMinutes(2));
  EXPECT_EQ(hub.GetStadiumStateData(0), nullptr);
  EXPECT_EQ(hub.GetStadiumStateData(3), nullptr);
}

TEST_F(CoreDataStadiumTest, PushUpdatesTheEntryAtThatPosition) {
  FillList(3);
  // State 2 reads back as RACING. Entry 2 is checked as well, to show that its neighbour's push
  // left it alone.
  hub.ChangeStadiumStateData(3, StadiumState{2, Noon().AddMinutes(9).ToOADate()});
  EXPECT_EQ(hub.GetStadiumStateData(3)->StadiumState(), State::RACING);
  EXPECT_EQ(hub.GetStadiumStateData(3)->RemainTime(), Noon().AddMinutes(9));
  EXPECT_EQ(hub.GetStadiumStateData(2)->StadiumState(), State::IDLE);
}

TEST_F(CoreDataStadiumTest, PushBeforeTheListStillReachesTheEnteredStadium) {
  Enter(4);
  hub.ChangeStadiumStateData(4, StadiumState{1, Noon().AddMinutes(7).ToOADate()});
  hub.ChangeStadiumData(4, StadiumState{1, Noon().AddMinutes(7).ToOADate()});
  // The push doesn't add an entry to the empty list, yet the entered stadium moves from three to
  // seven minutes past noon.
  EXPECT_EQ(hub.StadiumDateCount(), 0);
  EXPECT_EQ(hub.CurrentStadiumData().RemainTime(), Noon().AddMinutes(7));
}

TEST_F(CoreDataStadiumTest, RacingWithoutPaddockManagerSetsTheFlagUntilTheNextEntry) {
  Enter(2);
  hub.ChangeStadiumData(3, StadiumState{2, 0.0});  // another stadium
  EXPECT_FALSE(ReadyRaceFlag::IsRace);
  EXPECT_EQ(hub.CurrentStadiumData().StadiumState(), State::BETTING);

  hub.ChangeStadiumData(2, StadiumState{2, Noon().ToOADate()});
  EXPECT_TRUE(ReadyRaceFlag::IsRace);
  EXPECT_EQ(hub.CurrentStadiumData().StadiumState(), State::RACING);

  Enter(1);
  EXPECT_FALSE(ReadyRaceFlag::IsRace);

  // With an observer set, the racing push calls its OnRequestReplay and the flag stays down.
  hub.CurrentStadiumData().SetRaceObserver(&readyManager);
  hub.ChangeStadiumData(1, StadiumState{2, Noon().ToOADate()});
  EXPECT_FALSE(ReadyRaceFlag::IsRace);
  EXPECT_EQ(log, (CallLog{"ready.OnRequestReplay"}));
}

TEST_F(CoreDataStadiumTest, EntrantsTakeClothsByPositionAndKeepTheirFigures) {
  // Five rows for six runners: row k has pattern 10 + k, so a pattern index tells which row a
  // runner was given.
  hub.SetColorTableSource([] {
    std::vector<EntrantCloth> cloths;
    cloths.reserve(5);
    for (int32_t k = 0; k < 5; ++k)
      cloths.push_back({{0.1f * static_cast<float>(k), 0.0f, 0.0f, 1.0f}, 10 + k});
    return cloths;
  });
  Stadium stadium;
  stadium.stadiumNo_ = 3;
  stadium.raceNo_ = 900;
  stadium.trackNo_ = 2;
  stadium.round_ = 5;
  stadium.date_ = Noon().AddMinutes(10).ToOADate();
  const int16_t lanes[] = {7, 1, 12, 0, 4, 3};  // lane 0 is no lane
  for (const int16_t lane : lanes) {
    Entrant entrant;
    // Horse and jockey numbers are offset from the lane by 100 and 200, so a mixed-up field shows:
    // lane 7 gives 107 and 207.
    entrant.laneNo_ = lane;
    entrant.horseNo_ = lane + 100;
    entrant.jockeyNo_ = lane + 200;
    entrant.horseRanks_ = {1, 2};
    entrant.horseWinningProb_ = {0.5f, 0.25f, 0.125f};
    entrant.jockeyWinningProb_ = {0.75f, 0.5f, 0.25f};
    stadium.entrants_.push_back(entrant);
  }
  hub.SetStadiumData(stadium);

  const IStadiumData& data = hub.CurrentStadiumData();
  EXPECT_EQ(data.StadiumIndex(), 3);
  EXPECT_EQ(data.RaceNumber(), 900);
  EXPECT_EQ(data.TrackIndex(), 2);
  EXPECT_EQ(data.RaceRound(), 5);
  EXPECT_EQ(data.RaceDate(), Noon().AddMinutes(10));
  ASSERT_EQ(data.EntrantListCount(), 5);
  const auto first = data.GetEntrantData(0);
  EXPECT_EQ(first->LaneNumber(), 7);
  EXPECT_EQ(first->HorseNumber(), 107);
  EXPECT_EQ(first->JockeyNumber(), 207);
  EXPECT_EQ(first->PatternIndex(), 10);
  EXPECT_EQ(first->HorseRanks(), (std::vector<int8_t>{1, 2}));
  // Of the three probabilities the win rate is the first and the show rate the last.
  EXPECT_EQ(first->HorseWinWinningRate(), 0.5f);
  EXPECT_EQ(first->HorseShowWinningRate(), 0.125f);
  EXPECT_EQ(first->JockeyWinWinningRate(), 0.75f);
  EXPECT_EQ(first->JockeyShowWinningRate(), 0.25f);
  EXPECT_EQ(data.GetEntrantData(2)->PatternIndex(), 12);
  // The fourth runner (lane 0) is left out; the next one keeps its own row, 4.
  EXPECT_EQ(data.GetEntrantData(3)->LaneNumber(), 4);
  // Lane 4 was fifth in the push, index 4, so it wears pattern 10 + 4 = 14 although it now stands
  // at index 3.
  EXPECT_EQ(data.GetEntrantData(3)->PatternIndex(), 14);
  // Past the end of the colour table the cloth stays white.
  EXPECT_EQ(data.GetEntrantData(4)->FabricColor(), glm::vec4(1.0f));
  // Lane 3 was at index 5, one past the last colour row, so its pattern stays 0.
  EXPECT_EQ(data.GetEntrantData(4)->PatternIndex(), 0);
  EXPECT_EQ(data.GetEntrantData(5), nullptr);
}

}  // namespace
