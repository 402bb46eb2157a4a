/*
 * Tests the rules of the devserver directly, with no network and no running server. Generated oval
 * tracks feed the race simulation, whose replays go to the validator; the validator is then tried
 * on spoiled copies of a good replay. The remaining tests cover track parsing, betting pools, bet
 * checks, friend requests and nicknames. Seeds are fixed, so every race can be repeated.
 */
#include <gtest/gtest.h>

#include "core/util/TrackLine.h"
#include "devserver/BetRules.h"
#include "devserver/BettingPools.h"
#include "devserver/Friends.h"
#include "devserver/RaceSimulation.h"
#include "devserver/ReplayValidator.h"
#include "devserver/TrackAsset.h"

TEST(DevserverTrack, OvalMatchesItsRaceLengthWithStraightsAlongX) {
  for (float length : {1000.0f, 1200.0f, 1800.0f, 2400.0f}) {
    auto points = MakeOvalTrack(length);
    TrackLine line(points);
    EXPECT_NEAR(line.Length(), length, 0.05f);
    EXPECT_EQ(line.SegmentCount(), 5u);  // straight, curve, straight, curve, straight
    EXPECT_FLOAT_EQ(points[0].Position.z, points[1].Position.z);  // first straight along x
    // The differences are signed, so the first and the last straight must both run towards greater
    // x, besides being at least 150 long.
    EXPECT_GE(points[1].Position.x - points[0].Position.x, 150.0f);
    EXPECT_GE(points.back().Position.x - points[points.size() - 2].Position.x, 150.0f);
  }
}

TEST(DevserverTrack, ReadsTrackAssetsAndRefusesMalformedOnes) {
  std::string error;
  // The text is parsed directly and no file is opened; the name serves to mark the place in error
  // messages.
  auto points = ParseTrackAsset(R"({"type": "TrackPointInfoAsset", "fields": {"TrackPoints": [
      {"PointType": 0, "Position": [0, 0, 0]}, {"PointType": 5, "Position": [300, 0, 0]}]}})",
                                "1_Track.asset.json", error);
  ASSERT_TRUE(points) << error;
  EXPECT_FLOAT_EQ(TrackLine(*points).Length(), 300.0f);
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // The last case is well formed, but a single point cannot make a segment to run along.
  const Case cases[] = {
      {"not json", "not json", "malformed JSON"},
      {"another type", R"({"type": "TrackPointInfo", "fields": {}})", "nested record"},
      {"unknown field", R"({"type": "TrackPointInfoAsset", "fields": {"Points": []}})", "Points"},
      {"position of two numbers",
       R"({"type": "TrackPointInfoAsset", "fields": {"TrackPoints": [{"PointType": 0, "Position": [1, 2]}]}})",
       "1_Track.asset.json:1"},
      {"no path", R"({"type": "TrackPointInfoAsset", "fields": {"TrackPoints": [
          {"PointType": 5, "Position": [0, 0, 0]}]}})",
       "no path"},
  };
  for (const Case& c : cases) {
    // Cleared so that the reason left by the case before cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(ParseTrackAsset(c.text, "1_Track.asset.json", error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(DevserverPools, OddsAreThePoolLessChargeOverTheStakes) {
  // A charge of 0.2 leaves 800 of the 1000 staked on WIN. Lane 2 therefore gets 800 / 700 = 1.14,
  // cut to 1.1.
  BettingPools pools(0.2f);
  pools.Add(BettingTypeEnum::WIN, 1, 0, 300);
  pools.Add(BettingTypeEnum::WIN, 2, 0, 700);
  pools.Add(BettingTypeEnum::QUINELLA, 5, 2, 100);  // kept as (2, 5)
  pools.Add(BettingTypeEnum::EXACTA, 5, 2, 100);
  pools.Add(BettingTypeEnum::SHOW, 3, 0, 100);
  EXPECT_FLOAT_EQ(pools.Odds(BettingTypeEnum::WIN, 1), 2.6f);  // 800 / 300, cut to one decimal
  EXPECT_FLOAT_EQ(pools.Odds(BettingTypeEnum::WIN, 2), 1.1f);
  EXPECT_FLOAT_EQ(pools.Odds(BettingTypeEnum::WIN, 3), 0.0f);  // nothing staked: unknown
  EXPECT_EQ(pools.Stake(BettingTypeEnum::QUINELLA, 2, 5), 100);
  EXPECT_EQ(pools.Stake(BettingTypeEnum::QUINELLA, 5, 2), 100);
  // An exacta keeps its order, so the stake on 5 then 2 is not found under 2 then 5, while the
  // quinella above is found either way round.
  EXPECT_EQ(pools.Stake(BettingTypeEnum::EXACTA, 2, 5), 0);
  // After the charge 80 of the 100 staked is left, less than 1 for each coin, so the odds are
  // raised to 1.
  EXPECT_FLOAT_EQ(pools.Odds(BettingTypeEnum::SHOW, 3), 1.0f);  // never below 1

  WinAccountMap win;
  ShowAccountMap show;
  QuinellaAccountMap quinella;
  ExactaAccountMap exacta;
  // Every combination of 6 lanes gets an entry, staked or not: 6 single lanes, 6 * 5 / 2 = 15
  // unordered pairs and 6 * 5 = 30 ordered pairs.
  pools.FillAccounts(6, win, show, quinella, exacta);
  EXPECT_EQ(win.total_, 1000);
  EXPECT_EQ(win.accounts_.Count(), 6u);
  EXPECT_EQ(quinella.accounts_.Count(), 15u);
  EXPECT_EQ(exacta.accounts_.Count(), 30u);
  EXPECT_FALSE(quinella.accounts_.Contains(LanePair(5, 2)));  // lower lane first
  EXPECT_FLOAT_EQ(quinella.accounts_[LanePair(2, 5)].Second, 1.0f);

  // The arguments are the lanes in finishing order, and shows_ follows that order, so index 2 is
  // lane 3.
  PayoutRatio ratio = pools.Ratios(1, 2, 3);
  EXPECT_FLOAT_EQ(ratio.win_, 2.6f);
  ASSERT_EQ(ratio.shows_.size(), 3u);
  EXPECT_FLOAT_EQ(ratio.shows_[2], 1.0f);
  // As a float 2.6 is slightly too small, and the exact product lies just under 780. The payout
  // must still be 780 and not 779.
  EXPECT_EQ(PayoutGold(300, 2.6f), 780);
}

// The context gives 8 lanes, and the bets are written as type, lanes and coins.
TEST(DevserverBets, EachRuleRefusesItsCase) {
  StadiumProperty row;
  row.minBetCoin = 100;
  row.unit = 50;
  row.maxBetCoinAccount = 1000;
  row.maxBetCoinTotal = 1500;
  struct Case {
    const char* name;
    State state;
    int64_t gold, placed;
    Betting bet;
    ErrorCode expected;
  };
  // Refused rows are chosen to break one rule each. A stake of 1050 fits the unit of 50 but passes
  // the maximum, 120 is above the minimum but off the unit, and 1400 already placed plus 150
  // passes the race total of 1500.
  const Case cases[] = {
      {"win", State::BETTING, 5000, 0, {0, {3}, 150}, ErrorCode::OK},
      {"exacta", State::BETTING, 5000, 0, {3, {8, 1}, 100}, ErrorCode::OK},
      {"idle", State::IDLE, 5000, 0, {0, {3}, 100}, ErrorCode::NOT_IN_BETTING_STATE},
      {"racing", State::RACING, 5000, 0, {0, {3}, 100}, ErrorCode::NOT_IN_BETTING_STATE},
      {"gold", State::BETTING, 120, 0, {0, {3}, 150}, ErrorCode::NOT_ENOUGH_GOLD},
      {"race total", State::BETTING, 5000, 1400, {0, {3}, 150}, ErrorCode::OVER_MAXBET_COINTOTAL},
      {"below min", State::BETTING, 5000, 0, {0, {3}, 50}, ErrorCode::BAD_REQUEST},
      {"above max", State::BETTING, 5000, 0, {0, {3}, 1050}, ErrorCode::BAD_REQUEST},
      {"off unit", State::BETTING, 5000, 0, {0, {3}, 120}, ErrorCode::BAD_REQUEST},
      {"lane 0", State::BETTING, 5000, 0, {0, {0}, 100}, ErrorCode::BAD_REQUEST},
      {"lane past field", State::BETTING, 5000, 0, {1, {9}, 100}, ErrorCode::BAD_REQUEST},
      {"same lanes", State::BETTING, 5000, 0, {2, {4, 4}, 100}, ErrorCode::BAD_REQUEST},
      {"one lane quinella", State::BETTING, 5000, 0, {2, {4}, 100}, ErrorCode::BAD_REQUEST},
      {"two lanes win", State::BETTING, 5000, 0, {0, {4, 5}, 100}, ErrorCode::BAD_REQUEST},
      {"unknown type", State::BETTING, 5000, 0, {7, {4}, 100}, ErrorCode::BAD_REQUEST},
  };
  for (const Case& c : cases) {
    BetContext context{c.state, c.gold, c.placed, 8, &row};
    EXPECT_EQ(CheckBet(context, c.bet), c.expected) << c.name;
  }
}

namespace {
// Builds a race of the default horses and jockeys, with lane n taking row n - 1 of each table. The
// setup keeps a pointer to the line, so the caller's TrackLine must live until the race has been
// simulated.
RaceSetup RaceOn(const TrackLine& line, int lanes, uint64_t seed) {
  RaceSetup setup;
  setup.line = &line;
  setup.startPosSpace = 2.0f;
  setup.horseSpace = 1.5f;
  setup.seed = seed;
  GameTables tables = DefaultTables();
  for (int lane = 1; lane <= lanes; ++lane) {
    setup.runners.push_back({static_cast<int16_t>(lane), tables.horses[static_cast<std::size_t>(lane - 1)],
                             tables.jockeys[static_cast<std::size_t>(lane - 1)]});
  }
  return setup;
}
}  // namespace

TEST(DevserverRace, ReplaysPassTheValidatorForSeveralSeedsAndFields) {
  TrackLine line(MakeOvalTrack(1200.0f));
  for (uint64_t seed : {1u, 2u, 3u, 17u, 4242u}) {
    for (int lanes : {3, 8, 12}) {
      Replay replay = SimulateRace(RaceOn(line, lanes, seed));
      // The spacings 2.0 and 1.5 must equal those in RaceOn, or the validator would measure the
      // start against other positions.
      ReplayRules rules{&line, 2.0f, 1.5f, static_cast<int16_t>(lanes), nullptr};
      std::vector<std::string> faults = ValidateReplay(replay, rules);
      EXPECT_TRUE(faults.empty()) << "seed " << seed << ", " << lanes << " lanes: " << faults.front();
      EXPECT_EQ(replay.records_.size(), static_cast<std::size_t>(lanes));
      // A 1200 m race runs at a horse's pace.
      EXPECT_GT(replay.records_.front().record_, 60.0f);
      // Over 1200 m, 60 to 90 seconds means a winner averaging between about 13.3 and 20 m/s.
      EXPECT_LT(replay.records_.front().record_, 90.0f);
    }
  }
}

// Times are compared with plain equality, not with a tolerance, because the same seed must repeat
// the race to the last bit.
TEST(DevserverRace, SameSeedSameRaceAndAnotherSeedAnotherRace) {
  TrackLine line(MakeOvalTrack(1000.0f));
  Replay a = SimulateRace(RaceOn(line, 8, 5));
  Replay b = SimulateRace(RaceOn(line, 8, 5));
  Replay c = SimulateRace(RaceOn(line, 8, 6));
  ASSERT_EQ(a.records_.size(), b.records_.size());
  for (std::size_t i = 0; i < a.records_.size(); ++i) {
    EXPECT_EQ(a.records_[i].laneNumber_, b.records_[i].laneNumber_);
    EXPECT_EQ(a.records_[i].record_, b.records_[i].record_);
  }
  // One differing time is enough, since two seeds may still agree in some places.
  bool differs = false;
  for (std::size_t i = 0; i < a.records_.size(); ++i)
    differs |= a.records_[i].record_ != c.records_[i].record_;
  EXPECT_TRUE(differs);
}

TEST(DevserverRace, ValidatorCatchesBrokenReplays) {
  TrackLine line(MakeOvalTrack(1000.0f));
  const Replay good = SimulateRace(RaceOn(line, 6, 9));
  ReplayRules rules{&line, 2.0f, 1.5f, 6, nullptr};
  // Without this check the cases below would prove nothing, as a replay that is already refused
  // stays refused after any change.
  ASSERT_TRUE(ValidateReplay(good, rules).empty());
  // Every call changes a fresh copy of the good replay, so the faults do not add up.
  auto broken = [&](auto change) {
    Replay r = good;
    change(r);
    return !ValidateReplay(r, rules).empty();
  };
  EXPECT_TRUE(broken([](Replay& r) { r.frames_[3].timestamp_ = 1.6f; }));
  EXPECT_TRUE(
      broken([](Replay& r) { r.frames_[3].horses_[1].laneNumber_ = r.frames_[3].horses_[0].laneNumber_; }));
  // A frame must hold the whole field, so one missing horse is a fault.
  EXPECT_TRUE(broken([](Replay& r) { r.frames_[4].horses_.pop_back(); }));
  EXPECT_TRUE(broken([](Replay& r) { r.frames_[0].horses_[0].position_.x += 1.0f; }));
  EXPECT_TRUE(broken([](Replay& r) { r.frames_[20].horses_[2].position_.y += 15.0f; }));
  EXPECT_TRUE(broken([](Replay& r) { std::swap(r.records_[0], r.records_[1]); }));
  EXPECT_TRUE(broken([](Replay& r) { r.frames_.resize(r.frames_.size() - 6); }));
  // This swap and the next move whole entries, lane number included. No horse's own data changes,
  // so only a check on the order within a frame can notice them.
  EXPECT_TRUE(broken([](Replay& r) { std::swap(r.frames_.back().horses_[0], r.frames_.back().horses_[1]); }));
  EXPECT_TRUE(broken([](Replay& r) { std::swap(r.frames_[30].horses_[0], r.frames_[30].horses_[5]); }));
  BettingPools pools;
  pools.Add(BettingTypeEnum::WIN, good.records_[0].laneNumber_, 0, 100);
  // Set only now because broken holds rules by reference: with pools in place even an unchanged
  // replay is refused, and the cases above would pass for the wrong reason.
  rules.pools = &pools;
  EXPECT_FALSE(ValidateReplay(good, rules).empty());  // no ratios in the replay, but the pools pay
}

TEST(DevserverFriends, LimitsAndDuplicates) {
  AccountBook book;
  bool created = false;
  // These references are used after further logons, so the book must not move an account when it
  // adds another.
  Account& a = book.Logon("a", PlatformType::Guest, 45000.0, created);
  Account& b = book.Logon("b", PlatformType::Guest, 45000.0, created);
  Account& c = book.Logon("c", PlatformType::Guest, 45000.0, created);
  // Both limits are 1, so a single request or a single friend fills a list.
  FriendRules rules(book, FriendLimits{1, 1});
  Account* other = nullptr;
  EXPECT_EQ(rules.Request(a, a.userNo, other), ErrorCode::FRIEND_NOT_FOUND);
  EXPECT_EQ(rules.Request(a, 999999, other), ErrorCode::FRIEND_NOT_FOUND);
  EXPECT_EQ(rules.Request(a, b.userNo, other), ErrorCode::OK);
  // The first request now fills b's only place. A repeat by a is reported as a duplicate, while c,
  // who is new to b, is told that the list is full.
  EXPECT_EQ(rules.Request(a, b.userNo, other), ErrorCode::FRIEND_REQ_LIST_MAX_OR_DUP);
  EXPECT_EQ(rules.Request(c, b.userNo, other), ErrorCode::FRIEND_REQ_LIST_MAX);
  // Only the receiver can accept: a sent the request and so has none to answer.
  EXPECT_EQ(rules.Accept(a, b.userNo, other), ErrorCode::FRIEND_REQ_NOT_FOUND);
  EXPECT_EQ(rules.Accept(b, a.userNo, other), ErrorCode::OK);
  EXPECT_EQ(rules.Request(a, b.userNo, other), ErrorCode::FRIEND_ALREADY_FRIEND);
  // Now a and b are each other's only friend. When a asks, its own full list is reported; when c
  // asks a, the code is the one for the other side's list.
  EXPECT_EQ(rules.Request(a, c.userNo, other), ErrorCode::FRIEND_LIST_MAX);
  EXPECT_EQ(rules.Request(c, a.userNo, other), ErrorCode::FRIEND_LIST_MAX_OR_DUP);
  EXPECT_EQ(rules.Refuse(a, c.userNo), ErrorCode::FRIEND_REQ_NOT_FOUND);
  EXPECT_EQ(rules.Delete(a, c.userNo, other), ErrorCode::FRIEND_NOT_FOUND);
  EXPECT_EQ(rules.Delete(a, b.userNo, other), ErrorCode::OK);
  // One side's delete removes the friendship from both lists.
  EXPECT_TRUE(b.friends.empty());
}

TEST(DevserverAccounts, NicknameRules) {
  // The shortest name has 2 characters and the longest 12, and letters outside ASCII are allowed.
  for (const char* good : {"ab", "Rider_1", "abcdefghijkl", "Ngựa"}) {
    EXPECT_TRUE(IsValidNickname(good)) << good;
  }
  // One and 13 characters fall just outside the limits. The last two have a permitted length and
  // fail on content: a control character, and bytes that are not valid UTF-8.
  for (const char* bad : {"a", "abcdefghijklm", "has space", "semi;colon", "", "\x01x", "\xff\xfe"}) {
    EXPECT_FALSE(IsValidNickname(bad)) << bad;
  }
}
