#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/LocalizationManager.h"
#include "lobby/MailPageSubscriber.h"
#include "lobby/PayoutPageSubscriber.h"
#include "platform/text/NumberFormat.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

// Builds the path of a list line, with k counting from 0: Line(kMail, 2) ends in "/Content/Line2".
std::string Line(const std::string& page, int k) {
  return page + "/ListPanel/List/Content/Line" + std::to_string(k);
}

// The mail page with the account's box: the welcome mail and three more, newest first.
class MailPageTest : public LobbyTest {
 protected:
  void OpenMails() {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Server().AddMail(UserNo(), "Gift", "A gift from the stable", Reward{500, 7, 30}));
    ASSERT_TRUE(Server().AddMail(UserNo(), "Bonus", "Weekend bonus", Reward{1000, 0, 0}));
    ASSERT_TRUE(Server().AddMail(UserNo(), "Gems", "Some gems", Reward{0, 5, 0}));
    Tap(kTabs + "MailTab");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Data().MailListCount(), 4);
    ASSERT_EQ(TextAt(Line(kMail, 0) + "/Title"), "Gems");
  }
  // Copies the numbers in list order. Take the copy before a delete, since indexes move up
  // afterwards while the numbers still name the same mails.
  std::vector<int64_t> MailNumbers() const {
    std::vector<int64_t> numbers;
    numbers.reserve(static_cast<size_t>(Data().MailListCount()));
    for (int32_t i = 0; i < Data().MailListCount(); ++i)
      numbers.push_back(Data().GetMailData(i)->MailNumber());
    return numbers;
  }
  // Call only once the lobby is open: the found component is dereferenced as it is.
  MailPageSubscriber& Page() const { return *FindComponent<MailPageSubscriber>(); }
};

TEST_F(MailPageTest, ReceivingAMailCreditsGoldDiaAndMileage) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  // No mail is chosen yet, so there is nothing to receive.
  EXPECT_FALSE(Usable(kMail + "/ContentsPanel/Receive"));
  Tap(Line(kMail, 2));
  EXPECT_EQ(TextAt(kMail + "/ContentsPanel/Contents"), "A gift from the stable");
  EXPECT_EQ(TextAt(kMail + "/ContentsPanel/Rewards/GoldAmount"), "500");
  EXPECT_EQ(TextAt(kMail + "/ContentsPanel/Rewards/DiaAmount"), "7");
  EXPECT_EQ(TextAt(kMail + "/ContentsPanel/Rewards/MileageAmount"), "30");
  ASSERT_TRUE(Usable(kMail + "/ContentsPanel/Receive"));
  EXPECT_TRUE(Drawn(Line(kMail, 2) + "/Mark"));

  // The reference follows the live balance, while the three values below are copies from before
  // the tap; the later checks compare the two.
  const IUserData& user = Data().IUserData_();
  const int64_t gold = user.Gold();
  const int32_t dia = user.Dia();
  const int32_t mileage = user.Mileage();
  Tap(kMail + "/ContentsPanel/Receive");
  // Gold is the signal that the reply has arrived; dia and mileage are compared only after that.
  ASSERT_TRUE(RunUntil([&] { return user.Gold() == gold + 500; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(user.Dia(), dia + 7);
  EXPECT_EQ(user.Mileage(), mileage + 30);
  EXPECT_EQ(TextAt(kTopbar + "/Gold/Amount"), platform::FormatN0(gold + 500));
  EXPECT_FALSE(Drawn(Line(kMail, 2) + "/Mark"));
  EXPECT_FALSE(Drawn(Line(kMail, 2) + "/Remain"));
  EXPECT_FALSE(Usable(kMail + "/ContentsPanel/Receive"));
}

TEST_F(MailPageTest, ReceiveAllCreditsEveryUnreceivedMailOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  // Receives one mail beforehand, so that the box holds both kinds when everything is received:
  // Gems is done, the other three wait.
  Tap(Line(kMail, 0));
  Tap(kMail + "/ContentsPanel/Receive");  // 5 dia taken already
  ASSERT_TRUE(Settle());
  const IUserData& user = Data().IUserData_();
  const int64_t gold = user.Gold();
  // Summed from the data because the welcome mail's gold is not set here: 500 for Gift, 1000 for
  // Bonus, plus whatever the welcome mail holds. Gems is skipped as already received.
  int64_t due = 0;
  for (int32_t i = 0; i < Data().MailListCount(); ++i) {
    if (!Data().GetMailData(i)->IsReceive()) due += Data().GetMailData(i)->Gold();
  }
  ASSERT_TRUE(Usable(kMail + "/ContentsPanel/ReceiveAll"));
  // The badge counts the mails still waiting.
  int32_t waiting = 0;
  for (int32_t i = 0; i < Data().MailListCount(); ++i) waiting += Data().GetMailData(i)->IsReceive() ? 0 : 1;
  ASSERT_GT(waiting, 0);
  EXPECT_EQ(TextAt(kTabs + "MailTab/Badge/Count"), std::to_string(waiting));
  Tap(kMail + "/ContentsPanel/ReceiveAll");
  ASSERT_TRUE(RunUntil([&] { return user.Gold() == gold + due; }));
  ASSERT_TRUE(Settle());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Drawn(Line(kMail, k) + "/Mark")) << k;
  EXPECT_FALSE(Usable(kMail + "/ContentsPanel/ReceiveAll"));
  // With no mail waiting the badge goes away altogether instead of showing 0.
  EXPECT_FALSE(Drawn(kTabs + "MailTab/Badge"));
  EXPECT_FALSE(Drawn(kTabs + "MailTab/Badge/Count"));
}

TEST_F(MailPageTest, TickedMailsAreDeletedInTickingOrder) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  const std::vector<int64_t> numbers = MailNumbers();
  EXPECT_FALSE(Usable(kMail + "/ListPanel/Delete"));
  Tap(Line(kMail, 2) + "/Remove");
  Tap(Line(kMail, 0) + "/Remove");
  Tap(Line(kMail, 2) + "/Remove");  // off
  Tap(Line(kMail, 3) + "/Remove");
  EXPECT_EQ(Page().TickedMails(), (std::vector<int64_t>{numbers[0], numbers[3]}));
  ASSERT_TRUE(Usable(kMail + "/ListPanel/Delete"));
  Tap(kMail + "/ListPanel/Delete");
  // Checked before the wait for the shorter list: the ticks are dropped with the tap, not with the
  // reply.
  EXPECT_TRUE(Page().TickedMails().empty());
  EXPECT_FALSE(Usable(kMail + "/ListPanel/Delete"));
  ASSERT_TRUE(RunUntil([&] { return Data().MailListCount() == 2; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MailNumbers(), (std::vector<int64_t>{numbers[1], numbers[2]}));
  EXPECT_EQ(TextAt(Line(kMail, 0) + "/Title"), "Bonus");
  EXPECT_FALSE(IsActive(Line(kMail, 2)));
}

TEST_F(MailPageTest, SelectAllTicksEveryMailAndOffUnticksThem) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  Tap(kMail + "/ListPanel/SelectAll");
  // Select-all ticks in list order, so the result equals the mail numbers without sorting.
  EXPECT_EQ(Page().TickedMails(), MailNumbers());
  EXPECT_TRUE(ToggleOn(Line(kMail, 3) + "/Remove"));
  EXPECT_TRUE(Usable(kMail + "/ListPanel/Delete"));
  Tap(kMail + "/ListPanel/SelectAll");
  EXPECT_TRUE(Page().TickedMails().empty());
  EXPECT_FALSE(ToggleOn(Line(kMail, 0) + "/Remove"));
  EXPECT_FALSE(Usable(kMail + "/ListPanel/Delete"));
}

TEST_F(MailPageTest, AnExpiredMailIsMarkedReceivedWithoutCredit) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  EXPECT_EQ(TextAt(Line(kMail, 1) + "/Remain"), "7 days");
  const int64_t gold = Gold();
  // After 6.5 days less than one whole day is left, which reads as "0 day". The further day below
  // makes 7.5 and takes the mail past its end.
  AdvanceClock(platform::TimeSpan::FromDays(6.5));
  Frame();
  EXPECT_EQ(TextAt(Line(kMail, 1) + "/Remain"), "0 day");
  AdvanceClock(platform::TimeSpan::FromDays(1.0));
  Frame();
  EXPECT_TRUE(Data().GetMailData(1)->IsReceive());
  EXPECT_FALSE(Drawn(Line(kMail, 1) + "/Mark"));
  // Gives a credit time to arrive, so that the equal balance is not merely read too early.
  RunFor(0.2);
  EXPECT_EQ(Gold(), gold);
}

TEST_F(MailPageTest, AnErrorReplyShowsItsTextAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  // Makes the server answer the receive request with an error code, which must come back as that
  // code's text in the error box, with gold and the mail's state untouched.
  ReplyRule rule;
  rule.error = static_cast<int32_t>(ErrorCode::SQL_ERR);
  Server().Script().Set("RequestReceiveMail", rule);
  Tap(Line(kMail, 1));
  const int64_t gold = Gold();
  Tap(kMail + "/ContentsPanel/Receive");
  ASSERT_TRUE(RunUntil([&] { return IsActive(kErrorBox); }));
  EXPECT_EQ(TextAt(kErrorBox + "/Panel/Message"),
            LocalizationManager::Instance()->ErrorText(static_cast<int32_t>(ErrorCode::SQL_ERR)));
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(Data().GetMailData(1)->IsReceive());
  EXPECT_FALSE(IsActive("Canvas/IndicatorRoot/Indicator"));
}

TEST_F(MailPageTest, ShowingThePageAgainFetchesTheListAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenMails());
  Tap(kTabs + "LobbyTab");
  // A mail the push did not bring while the page was away: only a new fetch shows it.
  ASSERT_TRUE(Server().AddMail(UserNo(), "Late", "Late mail", Reward{1, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return Data().MailListCount() == 5; }));
  Tap(kTabs + "MailTab");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TextAt(Line(kMail, 0) + "/Title"), "Late");
}

// The payout page draws the box the title fetched and the pushes since; it never asks for the list.
class PayoutPageTest : public LobbyTest {
 protected:
  void OpenPayouts() {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int64_t gold : {2400, 800, 150}) {
      PayOut payout;
      payout.gold_ = gold;
      payout.bet_gold_ = 100;
      payout.payout_ratio_ = 2.5f;
      payout.stadiumNo_ = 1;
      payout.round_ = 3;
      payout.type_ = static_cast<int16_t>(gold == 150 ? 7 : 0);
      ASSERT_TRUE(Server().AddPayout(UserNo(), payout));
    }
    ASSERT_TRUE(RunUntil([&] { return Data().PayoutListCount() == 3; }));
    // The badge has to show before the page is opened, from the pushed payouts alone.
    EXPECT_TRUE(Drawn(kTabs + "PayoutTab/Badge"));
    Tap(kTabs + "PayoutTab");
  }
  PayoutPageSubscriber& Page() const { return *FindComponent<PayoutPageSubscriber>(); }
};

TEST_F(PayoutPageTest, ALineShowsItsPayoutAndReceivingCreditsTheWin) {
  ASSERT_NO_FATAL_FAILURE(OpenPayouts());
  const LocalizationManager& texts = *LocalizationManager::Instance();
  // Newest first; an unknown bet type reads as the last one.
  EXPECT_EQ(TextAt(Line(kPayout, 0) + "/Title").rfind(texts.GetMessageLocalization(6), 0), 0u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. Bet
  // type 0 takes its name from row 3, the unknown type 7 from row 6, and round 3 reads as "3rd".
  EXPECT_EQ(
      TextAt(Line(kPayout, 2) + "/Title").rfind(texts.GetMessageLocalization(3) + " payout - 3rd race", 0),
      0u);
  Tap(Line(kPayout, 2));
  EXPECT_NE(TextAt(kPayout + "/ContentsPanel/Contents").find("2,400"), std::string::npos);
  EXPECT_EQ(TextAt(kPayout + "/ContentsPanel/Rewards/GoldAmount"), "2,400");
  const int64_t gold = Gold();
  Tap(kPayout + "/ContentsPanel/Receive");
  // The credit is the payout's gold as stored, 2,400; the stake of 100 and the ratio of 2.5 are
  // for display and do not enter the sum.
  ASSERT_TRUE(RunUntil([&] { return Gold() == gold + 2400; }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Drawn(Line(kPayout, 2) + "/Mark"));

  Tap(kPayout + "/ContentsPanel/ReceiveAll");
  // Measured from the same starting gold, so the 2,400 received above may count only once: 2,400 +
  // 800 + 150 makes 3,350 in total.
  ASSERT_TRUE(RunUntil([&] { return Gold() == gold + 2400 + 800 + 150; }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Drawn(kTabs + "PayoutTab/Badge"));
  EXPECT_FALSE(Usable(kPayout + "/ContentsPanel/ReceiveAll"));
}

// The contents name the stadium row's name index itself (7 for stadium 1, not its text nor the stadium's
// number), the stake and the payout ratio: in the shipped text, and in a text that shows all three.
TEST_F(PayoutPageTest, TheContentsGiveTheStadiumRowTheStakeAndTheRatio) {
  ASSERT_NO_FATAL_FAILURE(OpenPayouts());
  Tap(Line(kPayout, 2));
  EXPECT_NE(TextAt(kPayout + "/ContentsPanel/Contents").find("Bet 100 gold at odds 2.5"), std::string::npos)
      << TextAt(kPayout + "/ContentsPanel/Contents");
  // A replacement table whose row 2 prints placeholders 4, 5, 6 and 0 with bars between them, so
  // each value can be told apart in the result.
  const std::string rows = R"({"type": "MessageLocalizationAsset", "fields": {"MessageLocalizationList": [)"
                           R"({"index": 1, "languages": ["", "", "", ""]},)"
                           R"({"index": 2, "languages": ["", "{4}|{5}|{6}|{0}", "", ""]}]}})";
  LocalizationManager::Instance()->LoadLocalizationAsset(
      [&](std::string_view asset) -> std::optional<std::string> {
        if (asset == "MessageLocalization") return rows;
        // The loader is asked by asset name; no value means that it has no content for that name.
        return std::nullopt;
      });
  Tap(Line(kPayout, 1));
  Tap(Line(kPayout, 2));
  // Name index 7, stake 100, ratio 2.5 and gold 2400. The plain {0} prints no thousands separator,
  // unlike the shipped text with its "2,400".
  EXPECT_EQ(TextAt(kPayout + "/ContentsPanel/Contents"), "7|100|2.5|2400");
}

TEST_F(PayoutPageTest, TickedPayoutsAreDeletedAndExpiredOnesReceivedWithoutCredit) {
  ASSERT_NO_FATAL_FAILURE(OpenPayouts());
  // Both numbers are read before the delete, while indexes 0 and 2 still point at these payouts.
  const int64_t last = Data().GetPayoutData(2)->PayoutNumber();
  const int64_t first = Data().GetPayoutData(0)->PayoutNumber();
  Tap(Line(kPayout, 2) + "/Remove");
  Tap(Line(kPayout, 0) + "/Remove");
  EXPECT_EQ(Page().TickedPayouts(), (std::vector<int64_t>{last, first}));
  Tap(kPayout + "/ListPanel/Delete");
  ASSERT_TRUE(RunUntil([&] { return Data().PayoutListCount() == 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TextAt(Line(kPayout, 0) + "/Title").find("3rd race") != std::string::npos, true);
  EXPECT_FALSE(IsActive(Line(kPayout, 1)));

  const int64_t gold = Gold();
  // The 800 payout was not received, so a credit on expiry would show up in the balance compared
  // below.
  AdvanceClock(platform::TimeSpan::FromDays(8.0));
  Frame();
  EXPECT_TRUE(Data().GetPayoutData(0)->IsReceive());
  EXPECT_FALSE(Drawn(Line(kPayout, 0) + "/Mark"));
  RunFor(0.2);
  EXPECT_EQ(Gold(), gold);
}

}  // namespace
}  // namespace lobby_test
