/*
 * Supplies the shared fixture for the hub's data tests: a fixed clock, builders for server
 * records, and one recording fake per view. Each test gets a new hub whose topics have no
 * observers until RegisterAllViews or the test itself sets them. The fakes append their calls to
 * one common log, so a single comparison checks both which views were called and in what order.
 * Clock and race flag are global, which is why they are set before and reset after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/data/MessageRecords.h"
#include "core/data/ReadyRaceFlag.h"
#include "platform/text/DateTime.h"
#include "tests/core/data/RecordingFakes.h"

// The fixed "now" of every test.
inline platform::DateTime Noon() {
  // Dereferencing the result is fine as long as these parts form a valid date.
  return *platform::DateTime::FromParts(2024, 5, 1, 12, 0, 0);
}

// The dates lie one day before and one day after Noon(), stored as OLE Automation day numbers as
// the server records have them.
inline Mail MakeMail(int64_t number, int64_t gold = 0, int32_t dia = 0, int32_t mileage = 0,
                     bool received = false) {
  Mail mail;
  mail.mailNo_ = number;
  mail.title_ = "mail " + std::to_string(number);
  mail.reward_ = {gold, dia, mileage};
  mail.createdAt_ = Noon().AddDays(-1).ToOADate();
  mail.remainingAt_ = Noon().AddDays(1).ToOADate();
  mail.received_ = received;
  return mail;
}

// The stake goes into bet_gold_, apart from the gold_ that is paid out.
inline PayOut MakePayout(int64_t number, int64_t gold = 0, int64_t stake = 0, bool received = false) {
  PayOut payout;
  payout.no_ = number;
  payout.gold_ = gold;
  payout.bet_gold_ = stake;
  payout.date_ = Noon().AddDays(-1).ToOADate();
  payout.remainingAt_ = Noon().AddDays(1).ToOADate();
  payout.received_ = received;
  return payout;
}

// The third value is userNo % 7, so it repeats: users 7 and 14 both get 0, user 51 gets 2.
inline FriendInfomation MakeFriend(int64_t userNo, bool online = false) {
  return {userNo, "player " + std::to_string(userNo), static_cast<int16_t>(userNo % 7), online};
}

// Neither the type nor the number of lanes is checked, which lets tests build invalid bets such as
// a pair with one lane.
inline Betting MakeBet(BettingTypeEnum type, std::vector<int16_t> lanes, int64_t stake) {
  Betting betting;
  betting.type_ = static_cast<int16_t>(type);
  betting.laneNos_ = std::move(lanes);
  betting.bet_ = stake;
  return betting;
}

// A frame listing the lanes in running order, horse k at (lane, k).
inline Frame MakeFrame(float timestamp, std::vector<int16_t> lanes) {
  Frame frame;
  frame.timestamp_ = timestamp;
  for (size_t k = 0; k < lanes.size(); ++k) {
    Horse horse;
    horse.laneNumber_ = lanes[k];
    horse.position_ = {static_cast<float>(lanes[k]), static_cast<float>(k)};
    // The luck flags follow the running order, not the lane: for lanes {2, 1}, lane 2 gets the
    // first flag and lane 1 the second.
    horse.gameLuckInvoked_ = k == 0;
    horse.courseLuckInvoked_ = k == 1;
    frame.horses_.push_back(horse);
  }
  return frame;
}

// A hub on a fixed clock, with one recording fake per view.
class HubTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::SetNowSource([] { return Noon(); });
    // The flag is static and would otherwise carry over from an earlier test.
    ReadyRaceFlag::IsRace = false;
  }
  void TearDown() override {
    platform::SetNowSource({});
    ReadyRaceFlag::IsRace = false;
  }

  // Registers every view on every role the hub's topic objects offer.
  void RegisterAllViews() {
    // Several roles share one fake: the topbar serves user, mail, payout, friend request and
    // detail data. Observers of single entries, such as tickets or mail lines, aren't set here and
    // must be registered by the test.
    IUserData& user = hub.IUserData_();
    user.SetObserver(&topbar);
    user.SetPaddockObserver(&readyTopbar);
    user.SetMileageObserver(&shopPage);
    user.SetRechargeObserver(&recharging);
    hub.ISigninData_().SetObserver(&setupPopup);
    hub._iAssetBundleData().SetObserver(&downloadPanel);
    hub.iServerData().SetLobbyObserver(&lobbyManager);
    hub.iServerData().SetReadyObserver(&readyManager);
    hub.CurrentStadiumData().SetRaceObserver(&readyManager);
    hub.IOddsData_().SetObserver(&bettingPage);
    hub.IUserBettingDataList_().SetObserver(&bettingPage);
    hub.IMailDataList_().SetMailPageObserver(&mailPage);
    hub.IMailDataList_().SetTopbarObserver(&topbar);
    hub.IPayoutDataList_().SetPayoutPageObserver(&payoutPage);
    hub.IPayoutDataList_().SetTopbarObserver(&topbar);
    hub.IFriendDataList_().SetFriendListObserver(&friendList);
    hub.IFriendDataRequestList_().SetAddFriendObserver(&friendAdd);
    hub.IFriendDataRequestList_().SetTopbarObserver(&topbar);
    hub.FriendSearchData().SetSearchFriendObserver(&friendAdd);
    hub.IFriendDetailData().SetFriendListDetailObserver(&friendList);
    hub.IFriendDetailData().SetAddFriendDetailObserver(&friendAdd);
    hub.UserDetailData().SetTopbarObserver(&topbar);
    hub.ICurrentRankingData_().SetObserver(&racePage);
    hub.IRaceTimeData_().SetObserver(&racePage);
    hub.IMinimapData_().SetObserver(&minimap);
    hub.IReplayData_().SetObserver(&readyManager);
  }

  // Replaces the whole user record, so other user data set earlier is lost. Call it before such
  // setup.
  void GiveGold(int64_t gold) {
    User user;
    user.gold_ = gold;
    hub.SetUserData(user, 1, 1);
  }

  GameDataManager hub;
  // Must stay above the fakes: members are initialised in declaration order, and each fake is
  // given this log.
  CallLog log;
  FakeTopbar topbar{log, "topbar"};
  FakeReadyTopbar readyTopbar{log, "readyTopbar"};
  FakeShopPage shopPage{log, "shop"};
  FakeRecharging recharging{log, "recharge"};
  FakeSetupPopup setupPopup{log, "setup"};
  FakeAssetBundlePanel downloadPanel{log, "download"};
  FakeLobbyManager lobbyManager{log, "lobby"};
  FakeReadyManager readyManager{log, "ready"};
  FakeBettingPage bettingPage{log, "betting"};
  FakeMailPage mailPage{log, "mailPage"};
  FakePayoutPage payoutPage{log, "payoutPage"};
  FakeFriendList friendList{log, "friendList"};
  FakeFriendAdd friendAdd{log, "friendAdd"};
  FakeRacePage racePage{log, "race"};
  FakeMinimap minimap{log, "minimap"};
};
