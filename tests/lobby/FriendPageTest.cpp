#include <algorithm>
#include <string>

#include "lobby/FriendPageSubscriber.h"
#include "platform/ui/Ui.h"
#include "tests/lobby/PopupPageFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kPage = "Canvas/FriendPage";
const std::string kFriendLine = kPage + "/FriendList/Friends/FriendScroll/Content/Line";
const std::string kFriendCount = kPage + "/FriendList/Friends/Count/Text";
const std::string kFriendDetail = kPage + "/FriendList/Detail";
const std::string kAddTab = kPage + "/Tabs/AddTab";
const std::string kFriendsTab = kPage + "/Tabs/FriendsTab";
const std::string kSearch = kPage + "/FriendAdd/Search";
const std::string kResult = kSearch + "/Result";
const std::string kRequestLine = kPage + "/FriendAdd/Requests/RequestScroll/Content/Line";
const std::string kRequestCount = kPage + "/FriendAdd/Requests/Count/Text";
const std::string kRequestDetail = kPage + "/FriendAdd/Detail";

bool Holds(const std::vector<int64_t>& list, int64_t userNo) {
  return std::find(list.begin(), list.end(), userNo) != list.end();
}

// The player Rider with one friend (Delta) and one received request (Charlie); Bravo is a stranger.
class FriendPageTest : public PopupPageTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartServer()); }

  void SeedPlayers(int extraFriends = 0) {
    rider_ = &Seed("Rider");
    bravo_ = &Seed("Bravo");
    charlie_ = &Seed("Charlie");
    delta_ = &Seed("Delta");
    BeFriends(*rider_, *delta_);
    for (int k = 0; k < extraFriends; ++k) BeFriends(*rider_, Seed("Pal" + std::to_string(k)));
    rider_->requestsFrom.push_back(charlie_->userNo);
  }
  static void BeFriends(Account& a, Account& b) {
    a.friends.push_back(b.userNo);
    b.friends.push_back(a.userNo);
  }
  void OpenPage() {
    ASSERT_NO_FATAL_FAILURE(EnterLobby("Rider"));
    FriendPageSubscriber* page = Make<FriendPageSubscriber>("FriendPage");
    ASSERT_NE(page, nullptr);
    page->Initialize(lobby_, network_);
    Frame();
  }
  void Search(const std::string& nickname) {
    ASSERT_NO_FATAL_FAILURE(TypeInto(kSearch + "/Field", nickname));
    ASSERT_NO_FATAL_FAILURE(Tap(kSearch + "/SearchButton"));
  }
  void SearchAndAwait(const std::string& nickname) {
    ASSERT_NO_FATAL_FAILURE(Search(nickname));
    ASSERT_TRUE(Pending()) << "the search was not sent";
    ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  }
  // Runs the OK action of the last confirmation box.
  void ConfirmLastBox() {
    ASSERT_FALSE(lobby_->boxes.empty());
    ASSERT_TRUE(lobby_->boxes.back().action);
    lobby_->boxes.back().action();
    ASSERT_TRUE(Pending()) << "the confirmation sent nothing";
    ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  }

  Account* rider_ = nullptr;
  Account* bravo_ = nullptr;
  Account* charlie_ = nullptr;
  Account* delta_ = nullptr;
};

TEST_F(FriendPageTest, SearchRequestAcceptDetailAndDeleteAgainstTheServer) {
  SeedPlayers();
  delta_->accruedPrize = 1234567;
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  EXPECT_EQ(TextAt(kFriendLine + "0/NickName"), "Delta");
  EXPECT_FALSE(IsActive(kFriendLine + "1"));
  EXPECT_EQ(TextAt(kFriendCount), "1");
  EXPECT_EQ(TextAt(kFriendLine + "0/Rank"), "13");
  EXPECT_FALSE(IsActive(kFriendLine + "0/NoRank"));

  // A friend's detail.
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kFriendLine + "0"));
  EXPECT_TRUE(IsActive(kFriendDetail));
  EXPECT_EQ(TextAt(kFriendDetail + "/NickName"), "Delta");
  EXPECT_EQ(TextAt(kFriendDetail + "/TotalPrize"), "1,234,567");
  EXPECT_EQ(TextAt(kFriendDetail + "/Win"), "0.00%");

  // Search a stranger and send a request.
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  EXPECT_FALSE(IsActive(kFriendDetail));
  EXPECT_EQ(TextAt(kRequestLine + "0/NickName"), "Charlie");
  EXPECT_EQ(TextAt(kRequestCount), "1");
  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("Bravo"));
  EXPECT_TRUE(IsActive(kResult));
  EXPECT_EQ(TextAt(kResult + "/NickName"), "Bravo");
  EXPECT_TRUE(IsActive(kResult + "/Online") != IsActive(kResult + "/Offline"));
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kResult + "/Request"));
  EXPECT_FALSE(IsActive(kResult));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("ok 18"));
  EXPECT_TRUE(Holds(bravo_->requestsFrom, rider_->userNo));

  // Accept the received request: the requester becomes a friend and leaves the request list.
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kRequestLine + "0"));
  EXPECT_TRUE(IsActive(kRequestDetail));
  EXPECT_EQ(TextAt(kRequestDetail + "/NickName"), "Charlie");
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kRequestDetail + "/Accept"));
  EXPECT_FALSE(IsActive(kRequestDetail));
  EXPECT_EQ(TextAt(kRequestCount), "0");
  EXPECT_FALSE(IsActive(kRequestLine + "0"));
  EXPECT_TRUE(Holds(rider_->friends, charlie_->userNo));
  EXPECT_EQ(Data().FriendCount(), 2);

  // Back on the list: both friends; delete one after the confirmation.
  ASSERT_NO_FATAL_FAILURE(Tap(kFriendsTab));
  EXPECT_EQ(TextAt(kFriendCount), "2");
  EXPECT_EQ(TextAt(kFriendLine + "1/NickName"), "Charlie");
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kFriendLine + "0"));
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kFriendDetail + "/Delete"));
  EXPECT_EQ(lobby_->Shown().back(), "message 20");
  EXPECT_TRUE(IsActive(kFriendDetail));  // open until the friend is gone
  ASSERT_NO_FATAL_FAILURE(ConfirmLastBox());
  EXPECT_FALSE(IsActive(kFriendDetail));
  EXPECT_EQ(TextAt(kFriendCount), "1");
  EXPECT_EQ(TextAt(kFriendLine + "0/NickName"), "Charlie");
  EXPECT_FALSE(Holds(rider_->friends, delta_->userNo));
}

TEST_F(FriendPageTest, DeletingAReceivedRequestHidesItsDetailBeforeAsking) {
  SeedPlayers();
  rider_->requestsFrom.push_back(bravo_->userNo);
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  // The panel was hidden at first; its lines still stand one under the other.
  auto lineY = [&](int line) {
    return platform::ui::RectTransform::Of(*Find(kRequestLine + std::to_string(line))).AnchoredPosition().y;
  };
  EXPECT_GT(lineY(0), lineY(1));
  EXPECT_EQ(TextAt(kRequestLine + "1/NickName"), "Bravo");
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kRequestLine + "0"));
  EXPECT_EQ(TextAt(kRequestDetail + "/NickName"), "Charlie");
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kRequestDetail + "/Delete"));
  EXPECT_FALSE(IsActive(kRequestDetail));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("message 19"));
  ASSERT_NO_FATAL_FAILURE(ConfirmLastBox());
  EXPECT_EQ(TextAt(kRequestCount), "1");
  EXPECT_EQ(TextAt(kRequestLine + "0/NickName"), "Bravo");
  EXPECT_THAT(rider_->requestsFrom, ElementsAre(bravo_->userNo));
  EXPECT_THAT(rider_->friends, ElementsAre(delta_->userNo));
}

// What the page refuses itself: nothing reaches the server, and the box names the reason.
TEST_F(FriendPageTest, RefusalsAreShownAndSentNowhere) {
  SeedPlayers();
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));

  ASSERT_NO_FATAL_FAILURE(Search("Rider"));  // the own nickname
  EXPECT_FALSE(Pending());
  EXPECT_EQ(TextAt(kSearch + "/Field/Text"), "");
  ASSERT_NO_FATAL_FAILURE(Search(""));  // an empty search does nothing at all
  EXPECT_FALSE(Pending());

  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("Delta"));  // already a friend
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kResult + "/Request"));
  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("Charlie"));  // already asked the player
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kResult + "/Request"));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("ok 24", "error 307", "ok 21"));
  EXPECT_THAT(delta_->requestsFrom, IsEmpty());
  EXPECT_THAT(charlie_->requestsFrom, IsEmpty());

  // The own nickname in another case goes to the server, whose refusal shows its code and changes
  // nothing.
  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("rider"));
  EXPECT_EQ(lobby_->Shown().back(), "error 305");
  EXPECT_FALSE(IsActive(kResult));
}

// A player without a rank (0 or less) shows the no-rank mark in the number's place.
TEST_F(FriendPageTest, APlayerWithoutARankShowsTheNoRankMark) {
  SeedPlayers();
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  for (const int16_t rank : {int16_t{0}, int16_t{-1}, int16_t{7}}) {
    Data().SetFriendSearch({bravo_->userNo, "Bravo", rank, true});  // as a search reply stores it
    EXPECT_EQ(IsActive(kResult + "/NoRank"), rank <= 0) << rank;
    EXPECT_EQ(IsActive(kResult + "/Rank"), rank > 0) << rank;
  }
  EXPECT_EQ(TextAt(kResult + "/Rank"), "7");
  EXPECT_TRUE(IsActive(kResult + "/Online"));
  EXPECT_FALSE(IsActive(kResult + "/Offline"));
}

TEST_F(FriendPageTest, FiftyFriendsRefuseARequestAndAnAcceptanceBeforeAnyOtherCheck) {
  SeedPlayers(49);
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ASSERT_EQ(Data().FriendCount(), 50);
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("Delta"));  // a friend, yet the full list is named first
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kResult + "/Request"));
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kRequestLine + "0"));
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kRequestDetail + "/Accept"));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("ok 22", "ok 23"));
  EXPECT_EQ(Data().FriendRequestCount(), 1);
  EXPECT_FALSE(Holds(rider_->friends, charlie_->userNo));
}

TEST_F(FriendPageTest, WithFortyNineFriendsARequestIsSent) {
  SeedPlayers(48);
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ASSERT_EQ(Data().FriendCount(), 49);
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  ASSERT_NO_FATAL_FAILURE(SearchAndAwait("Bravo"));
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(kResult + "/Request"));
  EXPECT_TRUE(Holds(bravo_->requestsFrom, rider_->userNo));
}

// A friend's detail that arrives after the player switched to the add panel fills neither panel, so
// its accept button never acts for someone who sent no request.
TEST_F(FriendPageTest, ADetailFillsOnlyThePanelThatAskedForIt) {
  SeedPlayers();
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  ReplyRule late;
  late.delay = std::chrono::milliseconds(500);
  late.remaining = 1;
  Server().Script().Set("RequestFriendDetail", late);
  ASSERT_NO_FATAL_FAILURE(Tap(kFriendLine + "0"));
  ASSERT_TRUE(Pending());
  ASSERT_NO_FATAL_FAILURE(Tap(kAddTab));
  ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  EXPECT_EQ(Data().IFriendDetailData().NickName(), "Delta");
  EXPECT_FALSE(IsActive(kRequestDetail));
  ASSERT_NO_FATAL_FAILURE(Tap(kFriendsTab));
  EXPECT_FALSE(IsActive(kFriendDetail));
}

}  // namespace
