// Which observers each hub operation calls, in which order, with every view registered. An empty
// expectation means that the operation must not reach any view.

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/data/HubFixture.h"

namespace {

// One row of the tables below: the test name, the single hub call to make, and the exact log
// expected after it.
struct OperationCase {
  const char* name;
  std::function<void(GameDataManager&)> act;
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the object's raw bytes.
void PrintTo(const OperationCase& operation, std::ostream* out) {
  *out << operation.name;
}

class CoreDataHubOperationTest : public HubTest, public ::testing::WithParamInterface<OperationCase> {
 public:
  // Builds the same populated hub for each case, so the tables can refer to fixed IDs: stadiums 1
  // to 3, tickets 1 and 2, mails 10 to 12, payouts 20 to 22, friends 1 and 2, and requests 7 and
  // 8.
  void SetUp() override {
    // The base class sets the fixed clock, so it has to run before the hub receives data.
    HubTest::SetUp();
    platform::OrderedMap<int16_t, StadiumState> states;
    for (int16_t key = 1; key <= 3; ++key) states.Add(key, StadiumState{1, Noon().AddMinutes(5).ToOADate()});
    hub.SetStadiumStateDatas(states);
    // Stadium numbers start at 1 and the array at 0, so stadium 3 reports through stadiums[2].
    for (int32_t k = 1; k <= 3; ++k) hub.GetStadiumStateData(k)->SetObserver(&stadiums[k - 1]);
    Stadium stadium;
    // Stadium 2 becomes the current one. This is what separates the ChangeStadiumData cases for
    // stadiums 2 and 1.
    stadium.stadiumNo_ = 2;
    hub.SetStadiumData(stadium);

    GiveGold(10'000);
    // Ticket 1 comes from the server and is already placed; ticket 2 is added afterwards and is
    // unplaced. The order matters, because SetUserBettingData replaces the list and would drop a
    // ticket added before it.
    hub.SetUserBettingData({MakeBet(BettingTypeEnum::WIN, {3}, 100)});
    hub.AddUserBettingData(BettingTypeEnum::EXACTA, 3, 5, 200);
    // The observer belongs to the ticket object, so it can be set only once the list is filled.
    hub.GetUserBettingData(0)->SetObserver(&tickets[0]);
    hub.GetUserBettingData(1)->SetObserver(&tickets[1]);

    // Mail 11 and payout 21 are already received. The receive-all cases must therefore pass over
    // them and touch just the first and third entry.
    hub.SetMailData({MakeMail(10, 100), MakeMail(11, 100, 0, 0, true), MakeMail(12, 100)});
    hub.SetPayoutData({MakePayout(20, 50), MakePayout(21, 50, 0, true), MakePayout(22, 50)});
    for (int32_t k = 0; k < 3; ++k) {
      // Index k holds mail 10 + k and payout 20 + k, which matches the names of the fakes.
      hub.GetMailData(k)->SetObserver(&mailLines[k]);
      hub.GetPayoutData(k)->SetObserver(&payoutLines[k]);
    }

    hub.SetFriendList({MakeFriend(1), MakeFriend(2)});
    hub.SetFriendRequestList({MakeFriend(7), MakeFriend(8)});
    for (int32_t k = 0; k < 2; ++k) {
      // Friends and requests use different observer roles, so each has its own setter and fake
      // type.
      hub.GetFriendDataIndex(k)->SetFriendLineObserver(&friendLines[k]);
      hub.GetFriendRequestDataIndex(k)->SetRequestFriendLineObserver(&requestLines[k]);
    }
    FriendDetail viewed;
    // User 7 is the viewed requester whom the accept reply will turn into a friend.
    viewed.userNo = 7;
    hub.SetFriendDetail(viewed);

    Replay replay;
    // Two frames make 0 and 1 the valid indices for SetCurrentRanking; the replay cases probe 1, 2
    // and -1.
    replay.frames_ = {MakeFrame(0.0f, {1, 2}), MakeFrame(0.5f, {2, 1})};
    hub.SetRaceRanking(replay);

    RegisterAllViews();
    // Clear the log last, so that calls made during setup can't appear in a case's result.
    log.clear();
  }

  // The names in these arrays become the log prefixes and carry the number of the entry each fake
  // is attached to.
  FakeStadiumEntry stadiums[3] = {{log, "stadium1"}, {log, "stadium2"}, {log, "stadium3"}};
  FakeBettingBox tickets[2] = {{log, "ticket1"}, {log, "ticket2"}};
  FakeMailLine mailLines[3] = {{log, "mail10"}, {log, "mail11"}, {log, "mail12"}};
  FakePayoutLine payoutLines[3] = {{log, "payout20"}, {log, "payout21"}, {log, "payout22"}};
  FakeFriendLine friendLines[2] = {{log, "friend1"}, {log, "friend2"}};
  FakeFriendRequestLine requestLines[2] = {{log, "request7"}, {log, "request8"}};
};

// Compares the whole log, so a missing, extra or reordered call fails the case.
TEST_P(CoreDataHubOperationTest, CallsExactlyTheseObservers) {
  GetParam().act(hub);
  EXPECT_EQ(log, GetParam().expected);
}

// Views called when a balance changes, in this order. The text must match what the fakes log,
// letter for letter. It is defined above the tables because they read it while they are being
// initialised, which within a file follows the order of definition.
const std::vector<std::string> kMoney = {"topbar.RefreshMoeny", "readyTopbar.RefreshMoney"};

// Joins two expected sequences. The first is taken by value, so Then(kMoney,
// {"shop.RefreshMileage"}) gives three entries and leaves kMoney with its two.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// SetUserData is silent although it replaces the balances, whereas the later balance updates call
// both money views. SetPayment does so too, even though it leaves the gold alone. A recharge adds
// the recharge view and the topbar notice after the money, and leaving the server tells the lobby
// before the ready view.
const OperationCase kAccountCases[] = {
    {"SetUserData", [](GameDataManager& h) { h.SetUserData(User{}, 5, 2); }, {}},
    {"SetBuyProduct", [](GameDataManager& h) { h.SetBuyProduct(1, 2, 3); },
     Then(kMoney, {"shop.RefreshMileage"})},
    {"SetPayment", [](GameDataManager& h) { h.SetPayment(1, 3); }, Then(kMoney, {"shop.RefreshMileage"})},
    {"SetRechargeCoin", [](GameDataManager& h) { h.SetRechargeCoin(500, 45000.5); },
     Then(kMoney, {"recharge.RefreshRecharge", "topbar.RefreshRechargingNotice"})},
    {"SetUserNickName", [](GameDataManager& h) { h.SetUserNickName("rider"); }, {}},
    {"SetUserDetail",
     [](GameDataManager& h) { h.SetUserDetail(FriendDetail{}); },
     {"topbar.RefreshMyDetail"}},
    {"SetUserPortrait", [](GameDataManager& h) { h.SetUserPortrait(4); }, {"topbar.RefreshPortrait"}},
    {"SetSigninData", [](GameDataManager& h) { h.SetSigninData(true); }, {"setup.RefreshAbandonable"}},
    {"SetVersionData", [](GameDataManager& h) { h.SetVersionData(true); }, {}},
    {"SetWholeFileCount", [](GameDataManager& h) { h.SetWholeFileCount(9); }, {}},
    {"SetCurrentFile",
     [](GameDataManager& h) { h.SetCurrentFile("ui", 2); },
     {"download.RefreshCurrentFile"}},
    {"SetCurrentFileValue",
     [](GameDataManager& h) { h.SetCurrentFileValue(0.5f); },
     {"download.RefreshCurrentValue"}},
    {"InitServerData", [](GameDataManager& h) { h.InitServerData(); }, {}},
    {"SetLeaveServer",
     [](GameDataManager& h) { h.SetLeaveServer(); },
     {"lobby.RefreshServer", "ready.RefreshServer"}},
};

// State 2 stands for racing and 1 for betting in the cases below. The second value is an OLE
// Automation day number.
const StadiumState kRacing{2, 45000.0};
const StadiumState kBetting{1, 45000.0};

// A state change reaches just the entry of the stadium it names. ChangeStadiumData works on the
// current stadium instead: it asks for a replay when stadium 2 starts racing, and stays silent for
// betting or for another stadium.
const OperationCase kStadiumCases[] = {
    {"SetStadiumStateDatas",
     [](GameDataManager& h) {
       // Replacing the list calls nobody, although the old entries had observers.
       h.SetStadiumStateDatas({{1, kBetting}});
     },
     {}},
    {"ChangeStadiumStateData",
     [](GameDataManager& h) { h.ChangeStadiumStateData(3, kRacing); },
     {"stadium3.RefreshStadiumState"}},
    {"ChangeStadiumStateData below the list",
     [](GameDataManager& h) { h.ChangeStadiumStateData(0, kRacing); },
     {}},
    {"ChangeStadiumStateData past the list",
     [](GameDataManager& h) { h.ChangeStadiumStateData(4, kRacing); },
     {}},
    {"ChangeStadiumStateData unknown state",
     [](GameDataManager& h) {
       // An unknown state is dropped without a call, even though stadium 1 exists.
       h.ChangeStadiumStateData(1, StadiumState{7, 0.0});
     },
     {}},
    {"ChangeStadiumData racing",
     [](GameDataManager& h) { h.ChangeStadiumData(2, kRacing); },
     {"ready.OnRequestReplay"}},
    {"ChangeStadiumData betting", [](GameDataManager& h) { h.ChangeStadiumData(2, kBetting); }, {}},
    {"ChangeStadiumData other stadium", [](GameDataManager& h) { h.ChangeStadiumData(1, kRacing); }, {}},
    {"SetStadiumData", [](GameDataManager& h) { h.SetStadiumData(Stadium{}); }, {}},
};

// Starts from two tickets, ticket 1 placed and ticket 2 not. Adding a third reports 3; removing ID
// 2 reports 1, while the unknown ID 99 still calls the page, with 2. An odds update calls both
// tickets even when its maps are empty. Placing ticket 2 calls the ticket before the money views,
// and a repeated or unknown ID calls nobody.
const OperationCase kBettingCases[] = {
    {"SetOddsData", [](GameDataManager& h) { h.SetOddsData({}, {}, {}, {}); }, {"betting.RefreshOdds"}},
    {"SetUserBettingOdds",
     [](GameDataManager& h) { h.SetUserBettingOdds({}, {}, {}, {}); },
     {"ticket1.RefreshOdds", "ticket2.RefreshOdds"}},
    {"SetUserBettingData", [](GameDataManager& h) { h.SetUserBettingData({}); }, {}},
    {"SetOddsDatasUserGold", [](GameDataManager& h) { h.SetOddsDatasUserGold({}); }, {}},
    {"AddUserBettingData",
     [](GameDataManager& h) { h.AddUserBettingData(BettingTypeEnum::SHOW, 4, 0, 100); },
     {"betting.RefreshAddScrollItem(3)"}},
    {"RemoveUserBetting",
     [](GameDataManager& h) { h.RemoveUserBetting(2); },
     {"betting.RefreshRemoveScrollItem(1)"}},
    {"RemoveUserBetting unknown ID",
     [](GameDataManager& h) { h.RemoveUserBetting(99); },
     {"betting.RefreshRemoveScrollItem(2)"}},
    {"ResetUserBettingData", [](GameDataManager& h) { h.ResetUserBettingData(); }, {"betting.RefreshList"}},
    {"SetBettingData", [](GameDataManager& h) { h.SetBettingData(2); },
     Then({"ticket2.RefreshBetting"}, kMoney)},
    {"SetBettingData already placed", [](GameDataManager& h) { h.SetBettingData(1); }, {}},
    {"SetBettingData gone", [](GameDataManager& h) { h.SetBettingData(99); }, {}},
    {"SetOddsBettingUserGold", [](GameDataManager& h) { h.SetOddsBettingUserGold(1); }, {}},
};

// New mail calls just the topbar notice, while a full list also redraws the page. Receiving one
// mail calls the money views before the mail's line; receiving all calls the lines of 10 and 12
// first and then the money views once. Selecting and removing are silent, so RemoveMailRefresh is
// needed afterwards to update the views.
const OperationCase kMailCases[] = {
    {"SetMailData",
     [](GameDataManager& h) { h.SetMailData({MakeMail(1)}); },
     {"mailPage.RefreshList", "mailPage.RefreshMailPage", "topbar.RefreshMailNotice"}},
    {"AddMailData", [](GameDataManager& h) { h.AddMailData(MakeMail(13)); }, {"topbar.RefreshMailNotice"}},
    {"SetMailSelect", [](GameDataManager& h) { h.SetMailSelect(10, true); }, {}},
    {"AllCheckMail", [](GameDataManager& h) { h.AllCheckMail(true); }, {}},
    {"SetReceiveMailTimeOver",
     [](GameDataManager& h) { h.SetReceiveMailTimeOver(12); },
     {"mail12.RefreshItemImage"}},
    {"ReceiveMailData", [](GameDataManager& h) { h.ReceiveMailData(10); },
     Then(kMoney, {"mail10.RefreshItemImage", "mailPage.RefreshMailPage", "topbar.RefreshMailNotice"})},
    {"ReceiveMailData unknown number", [](GameDataManager& h) { h.ReceiveMailData(99); }, {}},
    {"ReceiveAllMail", [](GameDataManager& h) { h.ReceiveAllMail(); },
     Then(Then({"mail10.RefreshItemImage", "mail12.RefreshItemImage"}, kMoney),
          {"mailPage.RefreshMailPage", "topbar.RefreshMailNotice"})},
    {"Removemail", [](GameDataManager& h) { h.Removemail(11); }, {}},
    {"RemoveMailRefresh",
     [](GameDataManager& h) { h.RemoveMailRefresh(); },
     {"mailPage.RefreshMailPage", "mailPage.RefreshList", "topbar.RefreshMailNotice"}},
};

// Follows the mail cases with one difference: SetPayoutData calls nobody, where SetMailData
// redraws list, page and notice. Payout 21 is already received, so receiving all calls the lines
// of 20 and 22 and the money views once. As with mail, removals show up only after the separate
// refresh call.
const OperationCase kPayoutCases[] = {
    {"SetPayoutData", [](GameDataManager& h) { h.SetPayoutData({MakePayout(1)}); }, {}},
    {"AddPayoutData",
     [](GameDataManager& h) { h.AddPayoutData(MakePayout(23)); },
     {"topbar.RefreshPayoutNotice"}},
    {"SetPayoutSelect", [](GameDataManager& h) { h.SetPayoutSelect(20, true); }, {}},
    {"AllCheckPayout", [](GameDataManager& h) { h.AllCheckPayout(true); }, {}},
    {"SetReceivePayoutTimeOver",
     [](GameDataManager& h) { h.SetReceivePayoutTimeOver(20); },
     {"payout20.RefreshGoldImage"}},
    {"ReceivePayoutData", [](GameDataManager& h) { h.ReceivePayoutData(22); },
     Then(kMoney,
          {"payout22.RefreshGoldImage", "payoutPage.RefreshPayoutPage", "topbar.RefreshPayoutNotice"})},
    {"ReceivePayoutData unknown number", [](GameDataManager& h) { h.ReceivePayoutData(99); }, {}},
    {"ReceiveAllPayout", [](GameDataManager& h) { h.ReceiveAllPayout(); },
     Then(Then({"payout20.RefreshGoldImage", "payout22.RefreshGoldImage"}, kMoney),
          {"payoutPage.RefreshPayoutPage", "topbar.RefreshPayoutNotice"})},
    {"RemovePayout", [](GameDataManager& h) { h.RemovePayout(20); }, {}},
    {"RemovePayoutRefresh",
     [](GameDataManager& h) { h.RemovePayoutRefresh(); },
     {"payoutPage.RefreshPayoutPage", "payoutPage.RefreshList", "topbar.RefreshPayoutNotice"}},
};

// Calls made when a request leaves the list, shared by the delete, accept and push cases. Like
// kMoney, it must be defined above the table that uses it.
const std::vector<std::string> kRequestDeleted = {"friendAdd.RefreshRequestDeleteFriend",
                                                  "topbar.RefreshFriendNotice"};

// The accept reply reports the removed request but no added friend, whereas a push reports the
// friend first. A push for user 8 also removes that user's request; user 9 has none, so just the
// friend list is called. Unknown users cause no call, and an online change reaches the single line
// of the user it names.
const OperationCase kFriendCases[] = {
    {"SetFriendList", [](GameDataManager& h) { h.SetFriendList({MakeFriend(3)}); }, {}},
    {"SetFriendRequestList", [](GameDataManager& h) { h.SetFriendRequestList({MakeFriend(3)}); }, {}},
    {"SetFriendSearch",
     [](GameDataManager& h) { h.SetFriendSearch(MakeFriend(3)); },
     {"friendAdd.RefreshSearchFriend"}},
    {"SetFriendRequest",
     [](GameDataManager& h) { h.SetFriendRequest(); },
     {"friendAdd.RefreshRequestFriend"}},
    {"AddFriendRequestList",
     [](GameDataManager& h) { h.AddFriendRequestList(MakeFriend(9)); },
     {"friendAdd.RefreshRequestAddFriend", "topbar.RefreshFriendNotice"}},
    {"SetFriendRequestDelete", [](GameDataManager& h) { h.SetFriendRequestDelete(8); }, kRequestDeleted},
    {"SetFriendRequestDelete unknown user", [](GameDataManager& h) { h.SetFriendRequestDelete(99); }, {}},
    {"AddFriendList accept reply", [](GameDataManager& h) { h.AddFriendList(true); }, kRequestDeleted},
    {"AddFriendList push with a request", [](GameDataManager& h) { h.AddFriendList(MakeFriend(8)); },
     Then({"friendList.RefreshAddFriend"}, kRequestDeleted)},
    {"AddFriendList push without a request",
     [](GameDataManager& h) { h.AddFriendList(MakeFriend(9)); },
     {"friendList.RefreshAddFriend"}},
    {"SetFriendDelete", [](GameDataManager& h) { h.SetFriendDelete(1); }, {"friendList.RefreshDeleteFriend"}},
    {"DeleteFriendList",
     [](GameDataManager& h) { h.DeleteFriendList(2); },
     {"friendList.RefreshDeleteFriend"}},
    {"DeleteFriendList unknown user", [](GameDataManager& h) { h.DeleteFriendList(99); }, {}},
    {"SetFriendDetail",
     [](GameDataManager& h) { h.SetFriendDetail(FriendDetail{}); },
     {"friendList.RefreshDetail", "friendAdd.RefreshDetail"}},
    {"SetFriendOnLine",
     [](GameDataManager& h) { h.SetFriendOnLine(2, true); },
     {"friend2.RefreshFriendOnLine"}},
    {"SetFriendOnLine unknown user", [](GameDataManager& h) { h.SetFriendOnLine(99, true); }, {}},
    {"SetFriendRequestOnLine",
     [](GameDataManager& h) { h.SetFriendRequestOnLine(8, true); },
     {"request8.RefreshFriendRequestOnLine"}},
};

// Loading replay data is silent; the views are called when the playback position, race time or
// minimap moves on. With two frames, index 1 is the last valid one, so 2 and -1 call nobody.
// SetReplay goes to the ready view, which is registered as the replay observer.
const OperationCase kReplayCases[] = {
    {"SetHorsePosition", [](GameDataManager& h) { h.SetHorsePosition(Replay{}); }, {}},
    {"SetRaceRanking", [](GameDataManager& h) { h.SetRaceRanking(Replay{}); }, {}},
    {"SetCurrentRanking",
     [](GameDataManager& h) { h.SetCurrentRanking(1); },
     {"race.RefreshRanking", "race.RefreshRankingBetting"}},
    {"SetCurrentRanking past the frames", [](GameDataManager& h) { h.SetCurrentRanking(2); }, {}},
    {"SetCurrentRanking negative", [](GameDataManager& h) { h.SetCurrentRanking(-1); }, {}},
    {"SetRecord", [](GameDataManager& h) { h.SetRecord(Replay{}); }, {}},
    {"SetRaceTime", [](GameDataManager& h) { h.SetRaceTime(1.5f); }, {"race.RefreshRaceTime"}},
    {"SetMinimapRatio",
     [](GameDataManager& h) {
       // Two values reach the minimap, while the single value in the next case causes no call.
       h.SetMinimapRatio(std::vector<float>{0.1f, 0.2f});
     },
     {"minimap.RefreshPosition"}},
    {"SetMinimapRatio one value",
     [](GameDataManager& h) { h.SetMinimapRatio(std::vector<float>{0.1f}); },
     {}},
    {"SetReplay", [](GameDataManager& h) { h.SetReplay(); }, {"ready.OnRace"}},
    {"SetUserRaceBettingDataList",
     [](GameDataManager& h) { h.SetUserRaceBettingDataList(RepalyBettingData{}); },
     {}},
};

// GoogleTest accepts only letters, digits and underscores in a parameter name, so each other
// character becomes an underscore: "SetBettingData gone" turns into SetBettingData_gone. Names in
// one table must still differ after this replacement, because duplicates are rejected.
std::string CaseName(const ::testing::TestParamInfo<OperationCase>& info) {
  std::string name;
  // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
  // which a plain char can hold.
  for (const char c : std::string(info.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The prefix separates the tables, giving full names such as
// Account/CoreDataHubOperationTest.CallsExactlyTheseObservers/SetPayment, so one area can be run
// with a filter. A new table runs only once it has such a line of its own.
INSTANTIATE_TEST_SUITE_P(Account, CoreDataHubOperationTest, ::testing::ValuesIn(kAccountCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Stadium, CoreDataHubOperationTest, ::testing::ValuesIn(kStadiumCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Betting, CoreDataHubOperationTest, ::testing::ValuesIn(kBettingCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Mail, CoreDataHubOperationTest, ::testing::ValuesIn(kMailCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Payout, CoreDataHubOperationTest, ::testing::ValuesIn(kPayoutCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Friend, CoreDataHubOperationTest, ::testing::ValuesIn(kFriendCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Replay, CoreDataHubOperationTest, ::testing::ValuesIn(kReplayCases), CaseName);

}  // namespace
