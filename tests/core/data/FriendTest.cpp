/*
 * Checks the friend list, the list of incoming requests, and the search and detail results held by
 * the hub. An accepted request moves a user from the requests to the friends, either through a
 * push carrying the entry or through a reply that relies on the detail set before. The lists hand
 * out shared entries, and line observers hang on single entries, whereas the search and detail
 * objects are overwritten in place. Tests that expect log entries register their observers before
 * the action under test.
 */
#include <string>

#include "tests/core/data/HubFixture.h"

namespace {

using CoreDataFriendTest = HubTest;

// Reduces entries to their user numbers in list order, so one comparison checks content, order and
// duplicates.
std::vector<int64_t> UserNumbers(const std::vector<std::shared_ptr<IFriendData>>& entries) {
  std::vector<int64_t> numbers;
  numbers.reserve(entries.size());
  for (const auto& entry : entries) numbers.push_back(entry->UserNo());
  return numbers;
}

// The parameter is the order of the request list, so user 7 is tested at the front, in the middle
// and at the end.
class CoreDataAcceptPushTest : public HubTest, public ::testing::WithParamInterface<std::vector<int64_t>> {};

TEST_P(CoreDataAcceptPushTest, RemovesTheCrossedRequestWhereverItStands) {
  std::vector<FriendInfomation> requests;
  for (const int64_t userNo : GetParam()) requests.push_back(MakeFriend(userNo));
  hub.SetFriendRequestList(requests);
  hub.SetFriendList({MakeFriend(1)});
  RegisterAllViews();

  // User 7 is already among the requests. The push appends the user to the friends and takes the
  // matching request away.
  hub.AddFriendList(MakeFriend(7, true));
  EXPECT_EQ(UserNumbers(hub.IFriendDataList_().FriendDatas()), (std::vector<int64_t>{1, 7}));
  EXPECT_TRUE(hub.GetFriendDataIndex(1)->OnLine());
  std::vector<int64_t> remaining = GetParam();
  // std::erase keeps the order of the rest, so 8 and 9 must remain as they stood.
  std::erase(remaining, 7);
  EXPECT_EQ(UserNumbers(hub.IFriendDataRequestList_().FriendDatas()), remaining);
  EXPECT_EQ(log, (CallLog{"friendList.RefreshAddFriend", "friendAdd.RefreshRequestDeleteFriend",
                          "topbar.RefreshFriendNotice"}));
}

INSTANTIATE_TEST_SUITE_P(Positions, CoreDataAcceptPushTest,
                         ::testing::Values(std::vector<int64_t>{7, 8, 9}, std::vector<int64_t>{8, 7, 9},
                                           std::vector<int64_t>{8, 9, 7}),
                         [](const auto& test) {
                           // Joins the numbers into a unique test name such as Order_8_7_9, using
                           // just the letters, digits and underscores GoogleTest permits.
                           std::string name = "Order";
                           for (const int64_t user : test.param) name += "_" + std::to_string(user);
                           return name;
                         });

TEST_F(CoreDataFriendTest, AcceptReplyAddsTheViewedRequester) {
  hub.SetFriendList({MakeFriend(1)});
  hub.SetFriendRequestList({MakeFriend(4), MakeFriend(5)});
  // The accept reply carries no user, so the detail set here decides who is added. Without it
  // AddFriendList(true) would have no user 5 to work with.
  FriendDetail detail;
  detail.userNo = 5;
  detail.nickname = "rival";
  detail.zortaRank = 3;
  hub.SetFriendDetail(detail);

  hub.AddFriendList(true);
  ASSERT_EQ(hub.FriendCount(), 2);
  const auto added = hub.GetFriendDataIndex(1);
  EXPECT_EQ(added->UserNo(), 5);
  EXPECT_EQ(added->NickName(), "rival");
  EXPECT_EQ(added->ZortaRank(), 3);
  // The new friend comes out online although nothing here sets that state.
  EXPECT_TRUE(added->OnLine());
  EXPECT_EQ(hub.FriendRequestCount(), 1);
  EXPECT_EQ(hub.GetFriendRequestDataIndex(0)->UserNo(), 4);
}

TEST_F(CoreDataFriendTest, DataKeepsNoLimitOfItsOwn) {
  std::vector<FriendInfomation> friends;
  for (int64_t userNo = 1; userNo <= 50; ++userNo) friends.push_back(MakeFriend(userNo));
  hub.SetFriendList(friends);
  hub.AddFriendList(MakeFriend(51));
  for (int64_t userNo = 100; userNo < 160; ++userNo) hub.AddFriendRequestList(MakeFriend(userNo));
  // 50 friends plus one push give 51, and users 100 to 159 give 60 requests; limits have to be
  // enforced outside these lists.
  EXPECT_EQ(hub.FriendCount(), 51);
  EXPECT_EQ(hub.FriendRequestCount(), 60);
}

TEST_F(CoreDataFriendTest, RemovalsTakeTheFirstMatchOnly) {
  hub.SetFriendList({MakeFriend(1), MakeFriend(2), MakeFriend(2), MakeFriend(3)});
  // User 2 is listed twice and one entry stays. The unknown user 99 below leaves the list as it
  // is.
  hub.SetFriendDelete(2);
  EXPECT_EQ(UserNumbers(hub.IFriendDataList_().FriendDatas()), (std::vector<int64_t>{1, 2, 3}));
  hub.DeleteFriendList(1);
  hub.DeleteFriendList(99);
  EXPECT_EQ(UserNumbers(hub.IFriendDataList_().FriendDatas()), (std::vector<int64_t>{2, 3}));

  hub.SetFriendRequestList({MakeFriend(6), MakeFriend(8)});
  hub.SetFriendRequestDelete(8);
  EXPECT_EQ(UserNumbers(hub.IFriendDataRequestList_().FriendDatas()), (std::vector<int64_t>{6}));
}

TEST_F(CoreDataFriendTest, OnLineChangeRedrawsOnlyThatEntrysLine) {
  hub.SetFriendList({MakeFriend(1), MakeFriend(2)});
  // User 2 stands in both lists as two separate entries, so each online setter changes its own
  // list and leaves the other alone.
  hub.SetFriendRequestList({MakeFriend(2)});
  FakeFriendLine line1{log, "line1"}, line2{log, "line2"};
  FakeFriendRequestLine requestLine{log, "requestLine"};
  hub.GetFriendDataIndex(0)->SetFriendLineObserver(&line1);
  hub.GetFriendDataIndex(1)->SetFriendLineObserver(&line2);
  hub.GetFriendRequestDataIndex(0)->SetRequestFriendLineObserver(&requestLine);

  hub.SetFriendOnLine(2, true);
  EXPECT_TRUE(hub.GetFriendDataIndex(1)->OnLine());
  EXPECT_FALSE(hub.GetFriendRequestDataIndex(0)->OnLine());
  hub.SetFriendRequestOnLine(2, true);
  EXPECT_TRUE(hub.GetFriendRequestDataIndex(0)->OnLine());
  EXPECT_EQ(log, (CallLog{"line2.RefreshFriendOnLine", "requestLine.RefreshFriendRequestOnLine"}));
}

TEST_F(CoreDataFriendTest, ResultsOverwriteTheSameObjects) {
  RegisterAllViews();
  IFriendData& search = hub.FriendSearchData();
  hub.SetFriendSearch(MakeFriend(3));
  hub.SetFriendSearch(MakeFriend(4, true));
  // The address must stay the same, because a view may keep this reference and its observer across
  // searches.
  EXPECT_EQ(&hub.FriendSearchData(), &search);
  EXPECT_EQ(search.UserNo(), 4);
  EXPECT_TRUE(search.OnLine());

  FriendDetail detail;
  detail.faceIndex = 0;
  detail.accruedPrize = 12'345;
  detail.exacta = 0.25f;
  hub.SetFriendDetail(detail);
  EXPECT_EQ(hub.IFriendDetailData().FaceIndex(), 1);
  EXPECT_EQ(hub.IFriendDetailData().AccruedPrize(), 12'345);
  EXPECT_EQ(hub.IFriendDetailData().Exacta(), 0.25f);
  detail.faceIndex = 5;
  hub.SetFriendDetail(detail);
  EXPECT_EQ(hub.IFriendDetailData().FaceIndex(), 5);
  // Two searches give one call each; two details give two calls each, friend list first.
  EXPECT_EQ(log, (CallLog{"friendAdd.RefreshSearchFriend", "friendAdd.RefreshSearchFriend",
                          "friendList.RefreshDetail", "friendAdd.RefreshDetail", "friendList.RefreshDetail",
                          "friendAdd.RefreshDetail"}));
}

TEST_F(CoreDataFriendTest, ListRepliesReplaceEntriesThatHeldLinesKeep) {
  hub.SetFriendList({MakeFriend(1)});
  const auto held = hub.GetFriendDataIndex(0);
  RegisterAllViews();
  // The reply swaps the entries without calling a view. The old entry lives on through the held
  // pointer, while index 0 now gives null.
  hub.SetFriendList({});
  EXPECT_EQ(hub.FriendCount(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(held->UserNo(), 1);
  EXPECT_EQ(hub.GetFriendDataIndex(0), nullptr);
}

}  // namespace
