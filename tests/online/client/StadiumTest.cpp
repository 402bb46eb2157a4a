// Entering a stadium, placing a bet and the replay.
#include <functional>
#include <limits>

#include "FakeManagers.h"
#include "ScriptedPeer.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/ReplayInterfaces.h"
#include "core/data/StadiumInterfaces.h"

namespace {

// Lanes run from 1 to `entrants`, and horse and jockey numbers repeat the lane. MakeStadium(2, 6)
// gives stadium 2 with lanes 1 to 6; a count of 0 leaves the entrant list empty.
Stadium MakeStadium(int16_t number, int entrants) {
  Stadium stadium;
  stadium.stadiumNo_ = number;
  stadium.trackNo_ = 1;
  stadium.state_ = StadiumState{1, 46000.0};
  for (int lane = 1; lane <= entrants; ++lane) {
    Entrant entrant;
    entrant.laneNo_ = static_cast<int16_t>(lane);
    entrant.horseNo_ = lane;
    entrant.jockeyNo_ = lane;
    stadium.entrants_.push_back(entrant);
  }
  return stadium;
}

// A race of `lanes` runners over `frames` frames, every frame in lane order, and three records.
Replay MakeReplay(int lanes, int frames) {
  Replay replay;
  for (int f = 0; f < frames; ++f) {
    Frame frame;
    // Four frames get the times 0, 0.5, 1.0 and 1.5, so time rises strictly. The refusal cases
    // below break this pattern.
    frame.timestamp_ = 0.5f * static_cast<float>(f);
    for (int lane = 1; lane <= lanes; ++lane) {
      frame.horses_.push_back(Horse{static_cast<int16_t>(lane), {static_cast<float>(f), 0.0f}, false, false});
    }
    replay.frames_.push_back(frame);
  }
  // Lanes 1, 2 and 3 get the records 31, 32 and 33 whatever `lanes` is, so a replay needs at least
  // three lanes for its records to name real runners.
  for (int lane = 1; lane <= 3; ++lane)
    replay.records_.push_back(Record{static_cast<int16_t>(lane), 30.0f + static_cast<float>(lane)});
  return replay;
}

class ClientStadiumTest : public ScriptedPeer {
 protected:
  // Plays one entry with the two replies in either order; the end state checked is the same for
  // both. It returns void because the ASSERT macros leave the function with a plain return.
  void EnterWithRepliesInOrder(bool stadiumFirst) {
    Connect();
    Network().OnRequestGetStadium(2);
    Network().OnRequestSubscribeStadium(2);
    // Both requests must have reached the server before requests[0] and requests[1] are read.
    ASSERT_TRUE(RunUntilRequests(2));
    EXPECT_EQ(serverStub_.requests[0], C2S::Common::RequestGetStadium);
    EXPECT_EQ(serverStub_.requests[1], C2S::Common::RequestSubscribeStadium);

    const auto sendStadium = [&] { serverProxy_.NotifyGetStadium(client_, kReliable, MakeStadium(2, 6)); };
    // One single-lane betting and one pair; the betting count of 2 checked at the end comes from
    // these.
    const auto sendBettings = [&] {
      serverProxy_.NotifyBettings(client_, kReliable, {Betting{0, {3}, 100}, Betting{2, {1, 4}, 200}});
    };
    if (stadiumFirst) {
      sendStadium();
    } else {
      sendBettings();
    }
    // Flush's marker arrives after the first reply, so the empty scene name below shows a client
    // that has handled that reply and still waits, not one that has yet to receive it.
    ASSERT_TRUE(Flush());
    // One answer is in: the paddock does not load yet.
    EXPECT_EQ(LoadingInfo::SceneName(), "");

    if (stadiumFirst) {
      sendBettings();
    } else {
      sendStadium();
    }
    ASSERT_TRUE(Flush());
    EXPECT_EQ(LoadingInfo::AssetBundleName(), "gamescene");
    EXPECT_EQ(LoadingInfo::SceneName(), "Ready");
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::OK);
    EXPECT_EQ(Data().CurrentStadiumData().StadiumIndex(), 2);
    EXPECT_EQ(Data().CurrentStadiumData().EntrantListCount(), 6);
    EXPECT_EQ(Data().UserBettingDataCount(), 2);
  }

  // A ticket list of one Win ticket made in the paddock: ID 1, not placed.
  void MakeOneTicket() {
    // Setting an empty list restarts the ticket IDs, so the next ticket gets ID 1, the ID the
    // tests pass to OnRequestBet.
    Data().SetUserBettingData({});
    Data().AddUserBettingData(BettingTypeEnum::WIN, 5, 0, 100);
    ASSERT_EQ(Data().UserBettingDataCount(), 1);
    ASSERT_FALSE(Data().GetUserBettingData(0)->IsBetting());
  }
};

TEST_F(ClientStadiumTest, EnteringLoadsThePaddockOnceBothRepliesAreInStadiumFirst) {
  EnterWithRepliesInOrder(true);
}

TEST_F(ClientStadiumTest, EnteringLoadsThePaddockOnceBothRepliesAreInBettingsFirst) {
  EnterWithRepliesInOrder(false);
}

TEST_F(ClientStadiumTest, BetSendsOneLaneForWinAndShowAndBothInOrderForPairs) {
  Connect();
  // `second` is 0 for the types that take one lane. `lanes` is what the server must receive.
  struct Case {
    BettingTypeEnum type;
    int16_t first, second;
    std::vector<int16_t> lanes;
  };
  // The exacta case passes 7 before 3 and expects {7, 3}, so sorting the lanes on the way would
  // fail it.
  const std::vector<Case> cases = {
      {BettingTypeEnum::WIN, 5, 0, {5}},
      {BettingTypeEnum::SHOW, 12, 0, {12}},
      {BettingTypeEnum::QUINELLA, 3, 7, {3, 7}},
      {BettingTypeEnum::EXACTA, 7, 3, {7, 3}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // i + 1 serves as ticket ID and stake factor, giving stakes of 100, 200, 300 and 400, so a bet
    // mixed up with another case shows. The server only records these bets and sends no reply.
    Network().OnRequestBet(4, i + 1, static_cast<int16_t>(c.type), c.first, c.second,
                           100 * static_cast<int64_t>(i + 1));
    ASSERT_TRUE(RunUntil([&] { return bets_.size() == i + 1; }));
    EXPECT_EQ(betStadiums_[i], 4);
    EXPECT_EQ(bets_[i].type_, static_cast<int16_t>(c.type));
    EXPECT_EQ(bets_[i].laneNos_, c.lanes);
    EXPECT_EQ(bets_[i].bet_, 100 * static_cast<int64_t>(i + 1));
  }
}

TEST_F(ClientStadiumTest, BetReplyPlacesTheTicketInFlightAndTakesItsStake) {
  Connect();
  User user;
  user.gold_ = 1000;
  Data().SetUserData(user, 1, 1);
  MakeOneTicket();

  Network().OnRequestBet(1, 1, 0, 5, 0, 100);
  // The reply carries just a code, 0 for success, and no ticket ID. The client has to remember
  // which ticket the last request was for.
  serverProxy_.NotifyBet(client_, kReliable, 0);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  EXPECT_TRUE(Data().GetUserBettingData(0)->IsBetting());
  // 1000 gold less the stake of 100.
  EXPECT_EQ(Data().IUserData_().Gold(), 900);

  // A second reply for the same, now placed, ticket changes nothing.
  serverProxy_.NotifyBet(client_, kReliable, 0);
  // AwaitCode would return at once here, on the OK left by the first reply. Flush makes sure the
  // second one has been handled.
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Data().IUserData_().Gold(), 900);
}

// A ticket ID alone does not identify a ticket once the list has been replaced, because IDs start
// again from 1.
TEST_F(ClientStadiumTest, BetReplyAfterTheTicketListWasReplacedChangesNothing) {
  Connect();
  User user;
  user.gold_ = 1000;
  Data().SetUserData(user, 1, 1);
  MakeOneTicket();
  Network().OnRequestBet(1, 1, 0, 5, 0, 100);
  // The server's list arrives first and restarts the IDs; the paddock then adds a ticket that gets ID 1
  // again.
  serverProxy_.NotifyBettings(client_, kReliable, {});
  // The empty list must be in before the next ticket is added, or it would wipe that ticket out.
  ASSERT_TRUE(Flush());
  Data().AddUserBettingData(BettingTypeEnum::WIN, 6, 0, 300);

  serverProxy_.NotifyBet(client_, kReliable, 0);
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  // Matching the reply by ID alone would mark the new lane 6 ticket as placed and take gold for a
  // bet nobody sent.
  EXPECT_FALSE(Data().GetUserBettingData(0)->IsBetting());
  EXPECT_EQ(Data().IUserData_().Gold(), 1000);
}

TEST_F(ClientStadiumTest, BetErrorLeavesTheTicketUnplaced) {
  Connect();
  MakeOneTicket();
  Network().OnRequestBet(1, 1, 0, 5, 0, 100);
  // An error travels in the same integer that holds 0 for success.
  serverProxy_.NotifyBet(client_, kReliable, static_cast<int32_t>(ErrorCode::NOT_IN_BETTING_STATE));
  EXPECT_EQ(AwaitCode(), ErrorCode::NOT_IN_BETTING_STATE);
  EXPECT_FALSE(Data().GetUserBettingData(0)->IsBetting());
}

TEST_F(ClientStadiumTest, PlayableReplayIsStoredThenThePaddockIsTold) {
  Connect();
  FakeReadyManager* ready = engine_.CreateGameObject("Ready")->AddComponent<FakeReadyManager>();
  Data().IReplayData_().SetObserver(ready);
  // Six entrants to match the six lanes of the replay; the next test shows that a seventh runner
  // gets a replay refused.
  Data().SetStadiumData(MakeStadium(1, 6));

  Network().OnRequestGetReplay(1);
  serverProxy_.NotifyGetReplay(client_, kReliable, MakeReplay(6, 4), RepalyBettingData{});
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  EXPECT_EQ(ready->races, 1);
  EXPECT_EQ(Data().IRecordDataList_().RecordDataListCount(), 3);
  // One entry for each of the six runners, not for each of the four frames.
  EXPECT_EQ(Data().IHorsePositionDataList_().HorsePositionDatas().size(), 6u);
}

// The previous test shows that MakeReplay(6, 4) is accepted. Each case here departs from it in one
// respect, so that respect is what causes the refusal.
TEST_F(ClientStadiumTest, ReplayThatCannotBePlayedIsRefusedBeforeTheRaceLoads) {
  Connect();
  FakeReadyManager* ready = engine_.CreateGameObject("Ready")->AddComponent<FakeReadyManager>();
  Data().IReplayData_().SetObserver(ready);
  Data().SetStadiumData(MakeStadium(1, 6));

  Replay repeatedLane = MakeReplay(6, 4);
  // Index 1 is lane 2's runner, so lane 1 now appears twice and lane 2 is missing, while the
  // runner count stays at six.
  repeatedLane.frames_[2].horses_[1].laneNumber_ = 1;
  Replay fewRecords = MakeReplay(6, 4);
  fewRecords.records_.pop_back();
  Replay recordOutside = MakeReplay(6, 4);
  recordOutside.records_[0].laneNumber_ = 7;
  Replay shortFrame = MakeReplay(6, 4);
  shortFrame.frames_[3].horses_.pop_back();
  // Builds a new replay for each call, so one case's change cannot reach another.
  const auto with = [](const std::function<void(Replay&)>& change) {
    Replay replay = MakeReplay(6, 4);
    change(replay);
    return replay;
  };
  // NaN compares false with every number, so a check of the form "refuse if above the limit" lets
  // it through. It needs cases of its own beside the infinite and huge values.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Frame 2 normally stands at 1.0 and frame 1 at 0.5, so 0.2 runs backwards and 0.5 stands still.
  // The third record of 1.0 comes before the first one's 31.
  const std::vector<std::pair<std::string, Replay>> cases = {
      {"NaN position", with([&](Replay& r) { r.frames_[1].horses_[2].position_.x = nan; })},
      {"infinite position", with([&](Replay& r) { r.frames_[2].horses_[0].position_.y = -inf; })},
      {"absurd position", with([](Replay& r) { r.frames_[2].horses_[0].position_.x = 3e30f; })},
      {"NaN frame time", with([&](Replay& r) { r.frames_[1].timestamp_ = nan; })},
      {"infinite frame time", with([&](Replay& r) { r.frames_[3].timestamp_ = inf; })},
      {"frame time running backwards", with([](Replay& r) { r.frames_[2].timestamp_ = 0.2f; })},
      {"frame time standing still",
       with([](Replay& r) { r.frames_[2].timestamp_ = r.frames_[1].timestamp_; })},
      {"negative frame time", with([](Replay& r) { r.frames_[0].timestamp_ = -1.0f; })},
      {"NaN record", with([&](Replay& r) { r.records_[1].record_ = nan; })},
      {"record before the winner's", with([](Replay& r) { r.records_[2].record_ = 1.0f; })},
      {"absurd record", with([](Replay& r) { r.records_[2].record_ = 1e12f; })},
      {"one frame", MakeReplay(6, 1)},
      {"two records", fewRecords},
      {"lane twice in a frame", repeatedLane},
      {"frame missing a runner", shortFrame},
      {"record of no runner", recordOutside},
      {"one runner in every record", with([](Replay& r) {
         // The assignments run from right to left, so all three records end up with the first
         // record's lane.
         r.records_[1].laneNumber_ = r.records_[2].laneNumber_ = r.records_[0].laneNumber_;
       })},
      {"one runner in two records",
       with([](Replay& r) { r.records_[2].laneNumber_ = r.records_[0].laneNumber_; })},
      {"more runners than the race has", MakeReplay(7, 4)},
  };
  for (const auto& [name, replay] : cases) {
    SCOPED_TRACE(name);
    Network().OnRequestGetReplay(1);
    serverProxy_.NotifyGetReplay(client_, kReliable, replay, RepalyBettingData{});
    EXPECT_EQ(AwaitCode(), ErrorCode::REPLAY_REFUSED);
    // `races` adds up over the whole loop, so a replay that slips through also fails the cases
    // after it. The first trace name that fails is the one to look at.
    EXPECT_EQ(ready->races, 0);
    EXPECT_EQ(Data().IRecordDataList_().RecordDataListCount(), 0);
  }
}

}  // namespace
