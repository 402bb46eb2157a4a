/*
 * Plays the client side of the devserver's protocol against a real server and checks replies,
 * pushes and the server's own accounts and pools. A Harness owns the server and the clients; Ask
 * sends one request and pumps both sides until its notification comes, after which the
 * TestClient's fields hold what arrived. Pushes that no request asked for are awaited with
 * PumpUntil. Tests move time or state themselves, either with MoveStadium or with a clock made of
 * a fixed base and an offset in days. Within a test the steps build on each other, so balances and
 * lists carry over from one check to the next.
 */
#include <gtest/gtest.h>

#include "TestClient.h"
#include "devserver/ReplayValidator.h"
#include "online/protocol/S2CCommon.h"

using platform::net::SendOption;
using C = S2C::Common;
constexpr auto R = SendOption::Reliable;
constexpr auto kServer = TestClient::kServer;

namespace {
// The clients store error codes as the plain integers they receive, so expected codes are
// converted before comparing.
int32_t Code(ErrorCode code) {
  return static_cast<int32_t>(code);
}
// Waits for one more notification of `id` after sending.
template <typename Send>
void Ask(Harness& h, TestClient& c, platform::net::RmiID id, Send send) {
  // Counted before sending, so an earlier notification with the same id cannot end the wait. A
  // timeout fails the test but returns only from this helper; the caller's next lines still run.
  int before = c.Count(id);
  send(c.Send());
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(id) > before; })) << "no reply " << id;
}
}  // namespace

TEST(DevserverProtocol, GuestFirstLogonThroughNicknameAndTerms) {
  Harness h(TestSettings());
  TestClient& a = h.LogOn("guest-a");
  EXPECT_EQ(a.error[C::NotifyLogon], 0);
  EXPECT_FALSE(a.user.termsAgreement_);
  EXPECT_EQ(a.user.nickname_, "");
  EXPECT_EQ(a.user.gold_, AccountRules{}.startGold);
  EXPECT_GT(a.userNo, 0);

  Ask(h, a, C::NotifySetNickname, [](C2S::Proxy& p) { p.RequestSetNickname(kServer, R, "no way!"); });
  EXPECT_EQ(a.error[C::NotifySetNickname], Code(ErrorCode::INVALID_NAME));
  Ask(h, a, C::NotifySetNickname, [](C2S::Proxy& p) { p.RequestSetNickname(kServer, R, "Rider1"); });
  EXPECT_EQ(a.error[C::NotifySetNickname], 0);
  Ask(h, a, C::NotifyAgreeTerms, [](C2S::Proxy& p) { p.RequestAgreeTerms(kServer, R); });
  EXPECT_EQ(a.error[C::NotifyAgreeTerms], 0);

  TestClient& b = h.LogOn("guest-b");
  // Differs from the name taken above only in case, so names are compared without regard to it.
  Ask(h, b, C::NotifySetNickname, [](C2S::Proxy& p) { p.RequestSetNickname(kServer, R, "rider1"); });
  EXPECT_EQ(b.error[C::NotifySetNickname], Code(ErrorCode::ARLEADY_EXISTS));

  // The same guest comes back to the same account.
  TestClient& again = h.LogOn("guest-a");
  EXPECT_EQ(again.userNo, a.userNo);
  EXPECT_TRUE(again.user.termsAgreement_);
  EXPECT_EQ(again.user.nickname_, "Rider1");

  Ask(h, again, C::NotifyGetServerTime,
      [](C2S::Proxy& p) { p.RequestGetServerTime(kServer, SendOption::SecureReliable); });
  // OLE dates count days, so 1 / 86400 is one second and the tolerance is five.
  EXPECT_NEAR(again.serverTime, platform::DateTime::Now().ToOADate(), 1.0 / 86400.0 * 5);
  Ask(h, again, C::NotifyCheckVersion, [](C2S::Proxy& p) { p.RequestCheckVersion(kServer, R, 0); });
  EXPECT_FALSE(again.currentVersion);
  Ask(h, again, C::NotifyCheckVersion, [](C2S::Proxy& p) { p.RequestCheckVersion(kServer, R, 1); });
  EXPECT_TRUE(again.currentVersion);
  Ask(h, again, C::NotifySetFace, [](C2S::Proxy& p) { p.RequestSetFace(kServer, R, 99); });
  // A refused face index is answered like other bad input; the accepted 4 must then also show in
  // the detail reply below.
  EXPECT_EQ(again.error[C::NotifySetFace], Code(ErrorCode::BAD_REQUEST));
  Ask(h, again, C::NotifySetFace, [](C2S::Proxy& p) { p.RequestSetFace(kServer, R, 4); });
  EXPECT_EQ(again.faceIndex, 4);
  Ask(h, again, C::NotifyMyDetail, [&](C2S::Proxy& p) { p.RequestMyDetail(kServer, R, again.userNo); });
  EXPECT_EQ(again.detail.nickname, "Rider1");
  EXPECT_EQ(again.detail.faceIndex, 4);
}

TEST(DevserverProtocol, RequestsBeforeLogonAreRefused) {
  Harness h(TestSettings());
  TestClient& c = h.AddClient();
  // Joined means connected only; no account is attached yet, which is what the refusals below rely
  // on.
  ASSERT_TRUE(h.PumpUntil([&] { return c.Joined(); }));
  Ask(h, c, C::NotifyAgreeTerms, [](C2S::Proxy& p) { p.RequestAgreeTerms(kServer, R); });
  EXPECT_EQ(c.error[C::NotifyAgreeTerms], Code(ErrorCode::BAD_REQUEST));
  // An empty id and an unknown platform number are each refused, and the connection survives to
  // send the next request.
  Ask(h, c, C::NotifyLogon, [](C2S::Proxy& p) { p.RequestLogon(kServer, R, "", 0); });
  EXPECT_EQ(c.error[C::NotifyLogon], Code(ErrorCode::BAD_REQUEST));
  Ask(h, c, C::NotifyLogon, [](C2S::Proxy& p) { p.RequestLogon(kServer, R, "x", 9); });
  EXPECT_EQ(c.error[C::NotifyLogon], Code(ErrorCode::BAD_REQUEST));
}

TEST(DevserverProtocol, EnteringAStadiumAnswersInOrder) {
  Harness h(TestSettings());
  TestClient& c = h.LogOn("p1");
  Ask(h, c, C::NotifyGetStadiumStates, [](C2S::Proxy& p) { p.RequestGetStadiumStates(kServer, R); });
  ASSERT_EQ(c.states.Count(), 3u);
  // The states must come in stadium order: 1, 2, 3.
  int16_t expected = 1;
  for (const auto& [no, state] : c.states) EXPECT_EQ(no, expected++);

  // Logon and the states request have already filled the order list, and only the replies from
  // here on are compared.
  c.order.clear();
  c.Send().RequestGetStadium(kServer, R, 2);
  c.Send().RequestSubscribeStadium(kServer, R, 2);
  // The subscription's own reply comes last of the four, so once it is here the others must be
  // too.
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(C::NotifySubscribeStadium) == 1; }));
  std::vector<platform::net::RmiID> want = {C::NotifyGetStadium, C::NotifyAccounts, C::NotifyBettings,
                                            C::NotifySubscribeStadium};
  EXPECT_EQ(c.order, want);
  EXPECT_EQ(c.stadium.stadiumNo_, 2);
  ASSERT_EQ(c.stadium.entrants_.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(c.stadium.entrants_[i].laneNo_, static_cast<int16_t>(i + 1));
  EXPECT_TRUE(c.bettings.empty());
  // All eight lanes are listed although this player has placed no bet.
  EXPECT_EQ(c.winAccounts.accounts_.Count(), 8u);
}

TEST(DevserverProtocol, BetsAreCheckedTakenAndListed) {
  Harness h(TestSettings());
  TestClient& c = h.LogOn("bettor");
  // Bets on stadium 1 and returns the code of the reply just received, 0 for an accepted bet.
  auto bet = [&](int16_t type, std::vector<int16_t> lanes, int64_t stake) {
    Ask(h, c, C::NotifyBet, [&](C2S::Proxy& p) { p.RequestBet(kServer, R, 1, Betting{type, lanes, stake}); });
    return c.error[C::NotifyBet];
  };
  Account* me = h.server.Accounts().Find(c.userNo);
  ASSERT_NE(me, nullptr);
  // Written straight into the server's account, so that the stake limits are reached before the
  // gold runs out.
  me->gold = 100000;
  // The stadium is still idle here; the same bet is accepted once betting opens.
  EXPECT_EQ(bet(0, {1}, 100), Code(ErrorCode::NOT_IN_BETTING_STATE));
  h.server.MoveStadium(1, State::BETTING);
  // The pools start with other players' stakes; the player's come on top.
  const BettingPools& pools = h.server.Stadium(1)->Current().pools;
  const int64_t seededWin = pools.Total(BettingTypeEnum::WIN);
  const int64_t seededQuinella = pools.Stake(BettingTypeEnum::QUINELLA, 2, 5);
  EXPECT_EQ(bet(0, {1}, 100), 0);
  EXPECT_EQ(bet(2, {5, 2}, 200), 0);
  // Three separate rules: lane 9 does not exist among eight entrants, 150 is refused between the
  // accepted 100 and 200, and 6000 is too much for one bet where 5000 passes.
  EXPECT_EQ(bet(0, {9}, 100), Code(ErrorCode::BAD_REQUEST));
  EXPECT_EQ(bet(0, {1}, 150), Code(ErrorCode::BAD_REQUEST));
  EXPECT_EQ(bet(0, {1}, 6000), Code(ErrorCode::BAD_REQUEST));
  // Brings the accepted total to 100 + 200 + 15000 = 15300, so another 5000 passes the limit for
  // the race.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bet(3, {1, 2}, 5000), 0);
  EXPECT_EQ(bet(1, {3}, 5000), Code(ErrorCode::OVER_MAXBET_COINTOTAL));  // 20300 over 20000
  // Only accepted stakes are taken: 84700 is left after the four refusals in betting time.
  EXPECT_EQ(me->gold, 100000 - 100 - 200 - 15000);
  me->gold = 50;
  // 15400 in total would be within the race limit, so this refusal comes from the 50 gold alone.
  EXPECT_EQ(bet(1, {3}, 100), Code(ErrorCode::NOT_ENOUGH_GOLD));
  // Bet as 5, 2 but found under 2, 5: the order of the lanes does not matter for this type.
  EXPECT_EQ(pools.Stake(BettingTypeEnum::QUINELLA, 2, 5), seededQuinella + 200);

  Ask(h, c, C::NotifySubscribeStadium, [](C2S::Proxy& p) { p.RequestSubscribeStadium(kServer, R, 1); });
  // One Win, one Quinella and three of type 3; the refused bets are not listed.
  ASSERT_EQ(c.bettings.size(), 5u);
  EXPECT_EQ(c.bettings[1].laneNos_, (std::vector<int16_t>{2, 5}));  // Quinella lower lane first
  EXPECT_EQ(c.winAccounts.total_, seededWin + 100);
}

namespace {
// Takes four players through one race on stadium 1: subscribe, bet, race, replay, payout and the
// draw of the next race. The seed fixes the server's random choices for the run and is printed
// with replay faults.
void RunRaceCycle(uint64_t seed) {
  DevServerSettings settings = TestSettings();
  settings.seed = seed;
  Harness h(settings);
  std::vector<TestClient*> players;
  players.reserve(4);
  for (int i = 0; i < 4; ++i) players.push_back(&h.LogOn("racer" + std::to_string(i)));
  for (TestClient* p : players) p->Send().RequestSubscribeStadium(kServer, R, 1);
  ASSERT_TRUE(h.PumpUntil([&] {
    for (TestClient* p : players) {
      if (p->Count(C::NotifySubscribeStadium) == 0) return false;
    }
    return true;
  }));
  h.server.MoveStadium(1, State::BETTING);
  // Every lane is covered by someone, so some bets win whatever the result.
  int16_t lanes = static_cast<int16_t>(h.server.Stadium(1)->Current().entrants.size());
  // Lane 1 goes to player 1 and lane 4 to player 0. Win stakes vary by lane (200, 300, 100 for
  // lanes 1 to 3), so the odds differ, and the last lane is paired with lane 1.
  for (int16_t lane = 1; lane <= lanes; ++lane) {
    TestClient& p = *players[static_cast<std::size_t>(lane % 4)];
    p.Send().RequestBet(kServer, R, 1, Betting{0, {lane}, int64_t{100} * (lane % 3 + 1)});
    p.Send().RequestBet(kServer, R, 1, Betting{1, {lane}, 200});
    p.Send().RequestBet(kServer, R, 1, Betting{2, {lane, static_cast<int16_t>(lane % lanes + 1)}, 100});
  }
  ASSERT_TRUE(h.PumpUntil([&] {
    int replies = 0;
    for (TestClient* p : players) replies += p->Count(C::NotifyBet);
    // Three bets a lane, so eight lanes make 24 replies over all the players.
    return replies == 3 * lanes;
  }));
  for (TestClient* p : players) {
    // Covers the codes of all replies so far, logon included, not just those of the bets.
    for (const auto& [id, code] : p->error) EXPECT_EQ(code, 0) << id;
  }
  // Odds reach the subscribers.
  ASSERT_TRUE(h.PumpUntil([&] { return players[0]->winAccounts.total_ > 0; }));

  h.server.MoveStadium(1, State::RACING);
  TestClient& watcher = *players[1];
  // State 2 is racing. The last push is checked, since the betting push came before it.
  ASSERT_TRUE(h.PumpUntil(
      [&] { return !watcher.statePushes.empty() && watcher.statePushes.back().second.state_ == 2; }));
  Ask(h, watcher, C::NotifyGetReplay, [](C2S::Proxy& p) { p.RequestGetReplay(kServer, R, 1); });
  const StadiumSchedule& stadium = *h.server.Stadium(1);
  // The rules point at the server's own track line and pools, so the replay is checked before the
  // move to idle, which draws a new race.
  ReplayRules rules{&stadium.Line(), stadium.Row().startPosSpace, stadium.Row().horseSpace, lanes,
                    &stadium.Current().pools};
  std::vector<std::string> faults = ValidateReplay(watcher.replay, rules);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.front();
  EXPECT_FALSE(watcher.replayBetting.goldWin_.Count() == 0);
  for (const auto& [lane, stake] : watcher.replayBetting.goldWin_) {
    // The odds sent with the replay must be those of the server's own Win pool, lane by lane.
    EXPECT_FLOAT_EQ(watcher.replayBetting.winPayoutRatio_[lane].Second,
                    stadium.Current().pools.Odds(BettingTypeEnum::WIN, lane));
  }

  std::vector<int64_t> goldBefore;
  goldBefore.reserve(players.size());
  // Taken after the stakes were deducted and before the race is settled, so any later gain is
  // payout gold alone.
  for (TestClient* p : players) goldBefore.push_back(h.server.Accounts().Find(p->userNo)->gold);
  // Going idle ends the race: the finish ranking and the payouts are sent out, and the next race
  // is drawn.
  h.server.MoveStadium(1, State::IDLE);
  ASSERT_TRUE(h.PumpUntil([&] { return !watcher.finishRanking.empty(); }));
  EXPECT_EQ(watcher.finishRanking.front(), watcher.replay.records_.front().laneNumber_);
  int64_t paid = 0;
  ASSERT_TRUE(h.PumpUntil([&] {
    std::size_t payouts = 0;
    for (TestClient* p : players) payouts += p->addedPayouts.size();
    return payouts >= 4;  // one Win and three Show winners at least
  }));
  for (std::size_t i = 0; i < players.size(); ++i) {
    TestClient& p = *players[i];
    for (const PayOut& payout : p.addedPayouts) {
      // The amount must follow from the stake and the ratio sent along with it, by the shared
      // PayoutGold rule.
      EXPECT_EQ(payout.gold_, PayoutGold(payout.bet_gold_, payout.payout_ratio_));
      paid += payout.gold_;
      Ask(h, p, C::NotifyReceivePayout,
          [&](C2S::Proxy& proxy) { proxy.RequestReceivePayout(kServer, R, payout.no_); });
      EXPECT_EQ(p.error[C::NotifyReceivePayout], 0);
    }
    int64_t credited = 0;
    for (const PayOut& payout : p.addedPayouts) credited += payout.gold_;
    // Winning alone pays nothing; the gold must have grown by exactly the payouts received in the
    // loop above.
    EXPECT_EQ(h.server.Accounts().Find(p.userNo)->gold, goldBefore[i] + credited);
    if (!p.addedPayouts.empty()) {
      Ask(h, p, C::NotifyReceivePayout,
          [&](C2S::Proxy& proxy) { proxy.RequestReceivePayout(kServer, R, p.addedPayouts.front().no_); });
      EXPECT_EQ(p.error[C::NotifyReceivePayout], Code(ErrorCode::BAD_REQUEST));  // never twice
    }
  }
  // Keeps the checks in the loop from passing merely because nobody had a payout.
  EXPECT_GT(paid, 0);
  // The next race is drawn, and the replay of the last one stays available.
  EXPECT_EQ(h.server.Stadium(1)->Current().raceNo, 2);
  Ask(h, watcher, C::NotifyGetReplay, [](C2S::Proxy& p) { p.RequestGetReplay(kServer, R, 1); });
  EXPECT_FALSE(watcher.replay.frames_.empty());
}
}  // namespace

TEST(DevserverProtocol, FullRaceCycleForSeveralSeeds) {
  for (uint64_t seed : {1u, 7u, 99u}) RunRaceCycle(seed);
}

// For clients that play faster than real time the racing stage keeps its own length, however long the race.
TEST(DevserverProtocol, ARacingStageThatNeedNotCoverTheReplayKeepsItsLength) {
  // The server's clock stands still until the offset changes, so stage changes do not depend on
  // how fast the test runs.
  platform::DateTime base = platform::DateTime::Now();
  double offsetDays = 0.0;
  constexpr double kDay = 86400.0;
  DevServerSettings settings = TestSettings();
  // Idle, betting and racing lengths in seconds.
  settings.stages = {20.0, 30.0, 5.0};
  settings.stages.racingCoversReplay = false;
  settings.clock = [&] { return base.AddDays(offsetDays); };
  Harness h(settings);
  TestClient& c = h.LogOn("watcher");
  // The newest push for stadium 1, or null before the first. It points into a list that grows with
  // each push, so callers ask again instead of keeping it.
  auto last = [&c]() -> const StadiumState* {
    for (auto it = c.statePushes.rbegin(); it != c.statePushes.rend(); ++it)
      if (it->first == 1) return &it->second;
    return nullptr;
  };
  auto stateIs = [&](int32_t state) {
    return h.PumpUntil([&] { return last() != nullptr && last()->state_ == state; });
  };
  // One second more than the stage, here and at the next step, so that the stage has clearly run
  // out.
  offsetDays += 21.0 / kDay;
  ASSERT_TRUE(stateIs(1));
  offsetDays += 31.0 / kDay;
  ASSERT_TRUE(stateIs(2));
  // Covering this replay would take more than 10 s, so the roughly 4 s found below can only come
  // from the setting.
  ASSERT_GT(RacingStageSeconds(h.server.Stadium(1)->Current().replay, 5.0), 10.0);
  // Counted from when betting ran out, a second ago.
  EXPECT_NEAR((last()->expiresAt_ - h.server.NowOA()) * kDay, 4.0, 1.0);
  offsetDays += 5.0 / kDay;
  EXPECT_TRUE(stateIs(0));
}

TEST(DevserverProtocol, StagesFollowTheClockAndRacingLastsTheWholeReplay) {
  platform::DateTime base = platform::DateTime::Now();
  double offsetDays = 0.0;
  constexpr double kDay = 86400.0;
  DevServerSettings settings = TestSettings();
  settings.stages = {20.0, 30.0, 5.0};  // a racing stage shorter than any race
  settings.clock = [&] { return base.AddDays(offsetDays); };
  Harness h(settings);
  TestClient& c = h.LogOn("watcher");
  auto last = [&c]() -> const StadiumState* {
    for (auto it = c.statePushes.rbegin(); it != c.statePushes.rend(); ++it) {
      if (it->first == 1) return &it->second;
    }
    return nullptr;
  };
  auto waitFor = [&](int32_t state) {
    return h.PumpUntil([&] { return last() != nullptr && last()->state_ == state; });
  };
  offsetDays += 21.0 / kDay;
  ASSERT_TRUE(waitFor(1));
  offsetDays += 31.0 / kDay;
  ASSERT_TRUE(waitFor(2));
  const Replay& replay = h.server.Stadium(1)->Current().replay;
  ASSERT_FALSE(replay.frames_.empty());
  // What is left of the racing stage in seconds: the server gives its end as an OLE date.
  const double stage = (last()->expiresAt_ - h.server.NowOA()) * kDay;
  EXPECT_GE(stage, static_cast<double>(replay.frames_.back().timestamp_) + kResultDirectingSeconds);
  EXPECT_NEAR(stage, RacingStageSeconds(replay, 5.0), 2.0);  // counted from when betting ran out

  // Past the --racing time the race is still on; only its end turns the stadium idle.
  offsetDays += 6.0 / kDay;
  // The condition never holds, so this just pumps for 50 ms and gives a wrong early change the
  // time to arrive.
  h.PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(last()->state_, 2);
  // The remaining time was measured before the 6 s step, so adding all of it lands past the end.
  offsetDays += stage / kDay;
  ASSERT_TRUE(waitFor(0));
  std::vector<int32_t> seen;
  for (const auto& [no, state] : c.statePushes) {
    if (no == 1) seen.push_back(state.state_);
  }
  // Betting, racing, idle, each pushed once and in this order. The three waits above guarantee
  // that three pushes exist.
  EXPECT_EQ((std::vector<int32_t>(seen.begin(), seen.begin() + 3)), (std::vector<int32_t>{1, 2, 0}));
}

TEST(DevserverRace, TheRacingStageIsTheLongerOfTheSettingAndTheRace) {
  Replay replay;
  replay.frames_.resize(3);
  replay.frames_[2].timestamp_ = 60.0f;
  replay.records_ = {{1, 55.0f}, {2, 58.0f}, {3, 59.5f}};
  // The third record plus two seconds, 59.5 + 2 = 61.5, outlasts the last frame at 60, so the
  // running part is 61.5.
  EXPECT_DOUBLE_EQ(RacingStageSeconds(replay, 30.0), kRaceLeadInSeconds + 61.5 + kResultDirectingSeconds);
  // A longer setting is used as it is, with no lead-in or results time added.
  EXPECT_DOUBLE_EQ(RacingStageSeconds(replay, 200.0), 200.0);
  replay.records_[2].record_ = 50.0f;  // the running lasts to the last frame
  EXPECT_DOUBLE_EQ(RacingStageSeconds(replay, 30.0), kRaceLeadInSeconds + 60.0 + kResultDirectingSeconds);
}

TEST(DevserverProtocol, ShopRechargeAndStore) {
  Harness h(TestSettings());
  TestClient& c = h.LogOn("shopper");
  // Product 1 trades 10 dia for 10000 gold, and the reply carries both new balances.
  Ask(h, c, C::NotifyBuyProduct, [](C2S::Proxy& p) { p.RequestBuyProduct(kServer, R, 1); });
  EXPECT_EQ(c.error[C::NotifyBuyProduct], 0);
  EXPECT_EQ(c.dia, AccountRules{}.startDia - 10);
  EXPECT_EQ(c.gold, AccountRules{}.startGold + 10000);
  Ask(h, c, C::NotifyBuyProduct, [](C2S::Proxy& p) { p.RequestBuyProduct(kServer, R, 4); });
  EXPECT_EQ(c.error[C::NotifyBuyProduct], Code(ErrorCode::PRODUCT_NOT_FOUND));
  h.server.Accounts().Find(c.userNo)->dia = 5;
  Ask(h, c, C::NotifyBuyProduct, [](C2S::Proxy& p) { p.RequestBuyProduct(kServer, R, 3); });
  EXPECT_EQ(c.error[C::NotifyBuyProduct], Code(ErrorCode::NOT_ENOUGH_DIA));
  // The refused purchase still reports the balance: 5, as just set on the server.
  EXPECT_EQ(c.dia, 5);

  int64_t gold = c.gold;
  Ask(h, c, C::NotifyRechargeCoinPeriodically,
      [](C2S::Proxy& p) { p.RequestRechargeCoinPeriodically(kServer, R); });
  EXPECT_EQ(c.error[C::NotifyRechargeCoinPeriodically], 0);
  EXPECT_EQ(c.gold, gold + 1000);
  // The reply names the next time a recharge is allowed; the second request comes before it and
  // must leave the gold alone.
  EXPECT_GT(c.nextRecharge, h.server.NowOA());
  Ask(h, c, C::NotifyRechargeCoinPeriodically,
      [](C2S::Proxy& p) { p.RequestRechargeCoinPeriodically(kServer, R); });
  EXPECT_EQ(c.error[C::NotifyRechargeCoinPeriodically], Code(ErrorCode::WAIT_MORE));
  EXPECT_EQ(c.gold, gold + 1000);

  Ask(h, c, C::NotifyPayload, [](C2S::Proxy& p) { p.RequestPayload(kServer, R); });
  ASSERT_EQ(c.error[C::NotifyPayload], 0);
  ASSERT_FALSE(c.payload.empty());
  // A store purchase is tied to the payload the server has just given this player, so the payload
  // has to be requested first.
  h.server.Store().AddPurchase({"101", "token-1", c.payload});
  int32_t dia = 5;
  auto transact = [&](const char* product, const char* token) {
    Ask(h, c, C::NotifyTransact,
        [&](C2S::Proxy& p) { p.RequestTransact(kServer, R, "app", product, token); });
    return c.error[C::NotifyTransact];
  };
  EXPECT_EQ(transact("101", "unknown"), Code(ErrorCode::TRANSACTION_NOT_FOUND));
  // The token exists, but for product 101, and a purchase only counts for the product it was made
  // for.
  EXPECT_EQ(transact("102", "token-1"), Code(ErrorCode::TRANSACTION_NOT_FOUND));
  // Product 1 can be bought with dia but is not sold through the store, and this is found before
  // the token is matched.
  EXPECT_EQ(transact("1", "token-1"), Code(ErrorCode::PRODUCT_NOT_FOUND));
  // The failed tries above did not use the token up; this success does, so the repeat adds no dia.
  EXPECT_EQ(transact("101", "token-1"), 0);
  EXPECT_EQ(c.dia, dia + 10);
  EXPECT_EQ(transact("101", "token-1"), Code(ErrorCode::ARLEADY_TRANSACTED));
  EXPECT_EQ(c.dia, dia + 10);
  // A purchase whose payload this player was never given is not theirs.
  h.server.Store().AddPurchase({"101", "token-2", "someone-else"});
  EXPECT_EQ(transact("101", "token-2"), Code(ErrorCode::TRANSACTION_NOT_FOUND));
}

TEST(DevserverProtocol, MailsAndPayoutsWithExpiry) {
  platform::DateTime base = platform::DateTime::Now();
  double offsetDays = 0.0;
  DevServerSettings settings = TestSettings();
  settings.clock = [&] { return base.AddDays(offsetDays); };
  Harness h(settings);
  TestClient& c = h.LogOn("reader");
  Ask(h, c, C::NotifyGetMails, [](C2S::Proxy& p) { p.RequestGetMails(kServer, R); });
  ASSERT_EQ(c.mails.size(), 1u);  // the welcome mail
  int64_t gold = h.server.Accounts().Find(c.userNo)->gold;
  Ask(h, c, C::NotifyReceiveMail,
      [&](C2S::Proxy& p) { p.RequestReceiveMail(kServer, R, c.mails[0].mailNo_); });
  EXPECT_EQ(c.error[C::NotifyReceiveMail], 0);
  // The reward is added when the mail is received, not when it arrives, and a second try is
  // refused.
  EXPECT_EQ(h.server.Accounts().Find(c.userNo)->gold, gold + AccountRules{}.welcomeGold);
  Ask(h, c, C::NotifyReceiveMail,
      [&](C2S::Proxy& p) { p.RequestReceiveMail(kServer, R, c.mails[0].mailNo_); });
  EXPECT_EQ(c.error[C::NotifyReceiveMail], Code(ErrorCode::BAD_REQUEST));

  ASSERT_TRUE(h.server.AddMail(c.userNo, "Gift", "text", Reward{100, 2, 3}));
  ASSERT_TRUE(h.server.AddMail(c.userNo, "Old", "text", Reward{999, 0, 0}));
  PayOut payout;
  payout.gold_ = 400;
  ASSERT_TRUE(h.server.AddPayout(c.userNo, payout));
  ASSERT_TRUE(h.PumpUntil([&] { return c.addedMails.size() == 2 && c.addedPayouts.size() == 1; }));
  Account& me = *h.server.Accounts().Find(c.userNo);
  // New mails go to the front, so index 0 is "Old", the last one added. It gets half a day, and
  // the clock then moves a whole one.
  me.mails[0].remainingAt_ = h.server.NowOA() + 0.5;  // "Old" runs out first
  offsetDays = 1.0;
  Ask(h, c, C::NotifyGetMails, [](C2S::Proxy& p) { p.RequestGetMails(kServer, R); });
  // "Old", "Gift" and the welcome mail: an expired mail stays in the list.
  ASSERT_EQ(c.mails.size(), 3u);
  EXPECT_TRUE(c.mails[0].received_);  // expired: shown as received
  EXPECT_FALSE(c.mails[1].received_);
  gold = me.gold;
  int32_t dia = me.dia;
  Ask(h, c, C::NotifyReceiveAllMails, [](C2S::Proxy& p) { p.RequestReceiveAllMails(kServer, R); });
  // Only "Gift" pays out: the 999 of the expired mail and the welcome gold already received add
  // nothing.
  EXPECT_EQ(me.gold, gold + 100);
  EXPECT_EQ(me.dia, dia + 2);
  Ask(h, c, C::NotifyRemoveMail, [&](C2S::Proxy& p) { p.RequestRemoveMail(kServer, R, c.mails[0].mailNo_); });
  // An expired mail can still be removed, but only once.
  EXPECT_EQ(c.error[C::NotifyRemoveMail], 0);
  Ask(h, c, C::NotifyRemoveMail, [&](C2S::Proxy& p) { p.RequestRemoveMail(kServer, R, c.mails[0].mailNo_); });
  EXPECT_EQ(c.error[C::NotifyRemoveMail], Code(ErrorCode::BAD_REQUEST));

  Ask(h, c, C::NotifyPayoutList, [](C2S::Proxy& p) { p.RequestPayoutList(kServer, R); });
  ASSERT_EQ(c.payouts.size(), 1u);
  Ask(h, c, C::NotifyReceiveAllPayout, [](C2S::Proxy& p) { p.RequestReceiveAllPayout(kServer, R); });
  EXPECT_EQ(me.gold, gold + 100 + 400);
  // The offset counts from the base, so this is day 30 and not 30 days further on.
  offsetDays = 30.0;
  ASSERT_TRUE(h.server.AddPayout(c.userNo, payout));
  // Puts the newest payout's expiry 0.1 days, or 2.4 hours, in the past. It can then no longer be
  // received, only removed.
  me.payouts[0].remainingAt_ = h.server.NowOA() - 0.1;
  gold = me.gold;
  Ask(h, c, C::NotifyReceivePayout,
      [&](C2S::Proxy& p) { p.RequestReceivePayout(kServer, R, me.payouts[0].no_); });
  EXPECT_EQ(c.error[C::NotifyReceivePayout], Code(ErrorCode::BAD_REQUEST));
  EXPECT_EQ(me.gold, gold);
  Ask(h, c, C::NotifyRemovePayout,
      [&](C2S::Proxy& p) { p.RequestRemovePayout(kServer, R, me.payouts[0].no_); });
  EXPECT_EQ(c.error[C::NotifyRemovePayout], 0);
}

TEST(DevserverProtocol, FriendsFlow) {
  Harness h(TestSettings());
  TestClient& a = h.LogOn("ann");
  TestClient& b = h.LogOn("bob");
  Ask(h, a, C::NotifySetNickname, [](C2S::Proxy& p) { p.RequestSetNickname(kServer, R, "Ann"); });
  Ask(h, b, C::NotifySetNickname, [](C2S::Proxy& p) { p.RequestSetNickname(kServer, R, "Bob"); });

  Ask(h, a, C::NotifySearchFriend, [](C2S::Proxy& p) { p.RequestSearchFriend(kServer, R, "nobody"); });
  EXPECT_EQ(a.error[C::NotifySearchFriend], Code(ErrorCode::FRIEND_NOT_FOUND));
  // Found although the nickname is "Bob": the search ignores case, as the check for taken names
  // does.
  Ask(h, a, C::NotifySearchFriend, [](C2S::Proxy& p) { p.RequestSearchFriend(kServer, R, "bob"); });
  ASSERT_EQ(a.error[C::NotifySearchFriend], 0);
  EXPECT_EQ(a.searched.userNo_, b.userNo);
  EXPECT_TRUE(a.searched.online_);

  Ask(h, a, C::NotifyFriendRequest, [&](C2S::Proxy& p) { p.RequestFriendRequest(kServer, R, b.userNo); });
  EXPECT_EQ(a.error[C::NotifyFriendRequest], 0);
  // The other side is told by a push of its own, so it has to be awaited separately from the reply
  // to the sender.
  ASSERT_TRUE(h.PumpUntil([&] { return b.requestAlerts.size() == 1; }));
  EXPECT_EQ(b.requestAlerts[0].nickName_, "Ann");
  // The first request is still open, so a second to the same player counts as a duplicate.
  Ask(h, a, C::NotifyFriendRequest, [&](C2S::Proxy& p) { p.RequestFriendRequest(kServer, R, b.userNo); });
  EXPECT_EQ(a.error[C::NotifyFriendRequest], Code(ErrorCode::FRIEND_REQ_LIST_MAX_OR_DUP));
  Ask(h, b, C::NotifyFriendRequestList, [](C2S::Proxy& p) { p.RequestFriendRequestList(kServer, R); });
  ASSERT_EQ(b.friendRequests.size(), 1u);
  // Details can be read while the two are not yet friends.
  Ask(h, b, C::NotifyFriendDetail, [&](C2S::Proxy& p) { p.RequestFriendDetail(kServer, R, a.userNo); });
  EXPECT_EQ(b.detail.nickname, "Ann");

  Ask(h, b, C::NotifyFriendRequestAccept,
      [&](C2S::Proxy& p) { p.RequestFriendRequestAccept(kServer, R, a.userNo); });
  EXPECT_EQ(b.error[C::NotifyFriendRequestAccept], 0);
  EXPECT_TRUE(b.friendOnline);
  ASSERT_TRUE(h.PumpUntil([&] { return a.acceptAlerts.size() == 1; }));
  Ask(h, a, C::NotifyFriendList, [](C2S::Proxy& p) { p.RequestFriendList(kServer, R); });
  ASSERT_EQ(a.friends.size(), 1u);
  EXPECT_EQ(a.friends[0].nickName_, "Bob");
  Ask(h, b, C::NotifyFriendRequestAccept,
      [&](C2S::Proxy& p) { p.RequestFriendRequestAccept(kServer, R, a.userNo); });
  // Accepting used the request up, so there is nothing left to accept.
  EXPECT_EQ(b.error[C::NotifyFriendRequestAccept], Code(ErrorCode::FRIEND_REQ_NOT_FOUND));

  // On-line changes reach the friend.
  ASSERT_TRUE(h.server.DropConnection(b.userNo));
  ASSERT_TRUE(h.PumpUntil([&] { return !a.onlineChanges.empty(); }));
  EXPECT_EQ(a.onlineChanges.back(), std::make_pair(b.userNo, false));
  TestClient& b2 = h.LogOn("bob");
  // Exactly two changes: one for going offline and one for coming back on a new connection to the
  // same account.
  ASSERT_TRUE(h.PumpUntil([&] { return a.onlineChanges.size() == 2; }));
  EXPECT_EQ(a.onlineChanges.back(), std::make_pair(b.userNo, true));

  // Either side can end the friendship: the one who accepted deletes it, and the other gets an
  // alert.
  Ask(h, b2, C::NotifyFriendDelete, [&](C2S::Proxy& p) { p.RequestFriendDelete(kServer, R, a.userNo); });
  EXPECT_EQ(b2.error[C::NotifyFriendDelete], 0);
  ASSERT_TRUE(h.PumpUntil([&] { return a.deleteAlerts.size() == 1; }));
  EXPECT_EQ(a.deleteAlerts[0], b.userNo);
  Ask(h, b2, C::NotifyFriendDelete, [&](C2S::Proxy& p) { p.RequestFriendDelete(kServer, R, a.userNo); });
  EXPECT_EQ(b2.error[C::NotifyFriendDelete], Code(ErrorCode::FRIEND_NOT_FOUND));
  Ask(h, b2, C::NotifyFriendRequestDelete,
      [&](C2S::Proxy& p) { p.RequestFriendRequestDelete(kServer, R, a.userNo); });
  EXPECT_EQ(b2.error[C::NotifyFriendRequestDelete], Code(ErrorCode::FRIEND_REQ_NOT_FOUND));
}

TEST(DevserverProtocol, SigninAndAbandon) {
  Harness h(TestSettings());
  TestClient& owner = h.LogOn("velko-7", PlatformType::Velko);
  TestClient& guest = h.LogOn("device-1");
  Ask(h, guest, C::NotifyAbandon, [](C2S::Proxy& p) { p.RequestAbandon(kServer, R); });
  // A guest may not simply give up its account; the request needs a sign-in that ran into an
  // existing account first.
  EXPECT_EQ(guest.error[C::NotifyAbandon], Code(ErrorCode::BAD_REQUEST));
  Ask(h, guest, C::NotifySignin, [](C2S::Proxy& p) { p.RequestSignin(kServer, R, "google-1", 1); });
  EXPECT_EQ(guest.error[C::NotifySignin], 0);
  EXPECT_FALSE(guest.abandonable);
  // Signing in with an unused platform id links it to the guest's account, so logging on with that
  // id finds the same user.
  EXPECT_EQ(h.LogOn("google-1", PlatformType::Google).userNo, guest.userNo);

  TestClient& guest2 = h.LogOn("device-2");
  Ask(h, guest2, C::NotifySignin, [](C2S::Proxy& p) { p.RequestSignin(kServer, R, "velko-7", 3); });
  // This id already belongs to the owner, so the guest is not linked to it but may now abandon its
  // own account.
  EXPECT_TRUE(guest2.abandonable);
  Ask(h, guest2, C::NotifyAbandon, [](C2S::Proxy& p) { p.RequestAbandon(kServer, R); });
  EXPECT_EQ(guest2.error[C::NotifyAbandon], 0);
  // The owner's account must come through both the sign-in attempt and the abandoning unchanged.
  EXPECT_EQ(h.LogOn("velko-7", PlatformType::Velko).userNo, owner.userNo);
  EXPECT_NE(h.LogOn("device-2").userNo, guest2.userNo);  // the abandoned account is gone for that device
}

TEST(DevserverProtocol, ScriptedErrorsDelaysDropsAndDisconnects) {
  Harness h(TestSettings());
  TestClient& c = h.LogOn("scripted");
  // The rule's fields are an error code, a delay, whether to drop the reply, whether to
  // disconnect, and how many requests it covers.
  h.server.Script().Set("RequestGetMails", ReplyRule{Code(ErrorCode::SQL_ERR), {}, false, false, 1});
  Ask(h, c, C::NotifyGetMails, [](C2S::Proxy& p) { p.RequestGetMails(kServer, R); });
  EXPECT_EQ(c.error[C::NotifyGetMails], Code(ErrorCode::SQL_ERR));
  Ask(h, c, C::NotifyGetMails, [](C2S::Proxy& p) { p.RequestGetMails(kServer, R); });
  EXPECT_EQ(c.error[C::NotifyGetMails], 0);  // used up

  // A late reply holds back the later ones: the order stays.
  h.server.Script().Set("RequestGetMails",
                        ReplyRule{std::nullopt, std::chrono::milliseconds(300), false, false, 1});
  // Count reads the same list, so clearing it also starts the counts again from zero.
  c.order.clear();
  auto start = std::chrono::steady_clock::now();
  c.Send().RequestGetMails(kServer, R);
  c.Send().RequestPayoutList(kServer, R);
  ASSERT_TRUE(h.PumpUntil([&] { return c.order.size() == 2; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(c.order, (std::vector<platform::net::RmiID>{C::NotifyGetMails, C::NotifyPayoutList}));

  h.server.Script().Set("RequestPayoutList", ReplyRule{std::nullopt, {}, true, false, 1});
  c.order.clear();
  c.Send().RequestPayoutList(kServer, R);
  c.Send().RequestGetMails(kServer, R);
  // Sent second, so its reply would come after the payout list's. Once it is here, the missing
  // reply was dropped and is not just late.
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(C::NotifyGetMails) == 1; }));
  EXPECT_EQ(c.Count(C::NotifyPayoutList), 0);

  h.server.Script().Set("RequestGetMails", ReplyRule{std::nullopt, {}, false, true, 1});
  c.Send().RequestGetMails(kServer, R);
  EXPECT_TRUE(h.PumpUntil([&] { return c.Left(); }));
}
