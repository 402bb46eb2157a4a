/*
 * Fills the hub's mail and payout boxes, then receives, expires, selects or removes items and
 * checks the user's balances and the items' flags. Receiving an item credits the user and marks
 * the item, but leaves it in its list, so the waiting state (IsMail, IsPayout) and the list counts
 * are checked separately. Expiry takes the same path without the credit. The hub, the views and
 * the call log come from the shared fixture.
 */
#include <limits>

#include "tests/core/data/HubFixture.h"

namespace {

using CoreDataMailPayoutTest = HubTest;

TEST_F(CoreDataMailPayoutTest, ReceivingCreditsTheRewardOnce) {
  GiveGold(1'000);
  hub.SetMailData({MakeMail(1, 1'000, 5, 20)});
  hub.ReceiveMailData(1);
  EXPECT_EQ(hub.IUserData_().Gold(), 2'000);
  EXPECT_EQ(hub.IUserData_().Dia(), 5);
  EXPECT_EQ(hub.IUserData_().Mileage(), 20);
  EXPECT_TRUE(hub.GetMailData(0)->IsReceive());
  EXPECT_FALSE(hub.IMailDataList_().IsMail());

  // A payout credits the amount won, not the stake.
  hub.SetPayoutData({MakePayout(7, 500, 100)});
  hub.ReceivePayoutData(7);
  EXPECT_EQ(hub.IUserData_().Gold(), 2'500);
  EXPECT_EQ(hub.IUserData_().Dia(), 5);
}

// Mail 2 and payout 5 start out as received and must add nothing. Gold is 100 + 400 from mails 1
// and 3 plus 1,000 from payout 4; dia is 1 + 4 and mileage 10 + 40.
TEST_F(CoreDataMailPayoutTest, ReceiveAllCreditsOnlyWhatIsNotYetReceived) {
  GiveGold(0);
  hub.SetMailData({MakeMail(1, 100, 1, 10), MakeMail(2, 200, 2, 20, true), MakeMail(3, 400, 4, 40)});
  hub.SetPayoutData({MakePayout(4, 1'000, 1), MakePayout(5, 2'000, 1, true)});
  hub.ReceiveAllMail();
  hub.ReceiveAllPayout();
  EXPECT_EQ(hub.IUserData_().Gold(), 1'500);
  EXPECT_EQ(hub.IUserData_().Dia(), 5);
  EXPECT_EQ(hub.IUserData_().Mileage(), 50);
  EXPECT_FALSE(hub.IMailDataList_().IsMail());
  EXPECT_FALSE(hub.IPayoutDataList_().IsPayout());
  EXPECT_EQ(hub.MailListCount(), 3);
}

TEST_F(CoreDataMailPayoutTest, EmptyBoxesReceiveNothingButStillRedraw) {
  RegisterAllViews();
  hub.ReceiveAllMail();
  hub.ReceiveAllPayout();
  EXPECT_FALSE(hub.IMailDataList_().IsMail());
  EXPECT_FALSE(hub.IPayoutDataList_().IsPayout());
  // The whole log is compared, so order and repetition both count: each call refreshes the two
  // money displays, then its page, then its notice, even when nothing was credited.
  EXPECT_EQ(log, (CallLog{"topbar.RefreshMoeny", "readyTopbar.RefreshMoney", "mailPage.RefreshMailPage",
                          "topbar.RefreshMailNotice", "topbar.RefreshMoeny", "readyTopbar.RefreshMoney",
                          "payoutPage.RefreshPayoutPage", "topbar.RefreshPayoutNotice"}));
}

// The comparison is strict: at the deadline itself the item is still valid, and a single tick
// later, the smallest step a DateTime can take, it has run out.
TEST_F(CoreDataMailPayoutTest, AnItemRunsOutOnlyOnceTheClockIsLater) {
  const platform::DateTime deadline = Noon().AddMinutes(30);
  EXPECT_FALSE(IsTimeOver(deadline, deadline));
  EXPECT_FALSE(IsTimeOver(deadline, deadline.AddSeconds(-1)));
  EXPECT_TRUE(IsTimeOver(deadline, platform::DateTime::FromTicks(deadline.Ticks() + 1)));
}

TEST_F(CoreDataMailPayoutTest, ExpiryMarksReceivedWithoutCreditAndKeepsTheItem) {
  GiveGold(100);
  Mail mail = MakeMail(1, 1'000);
  // The record carries the deadline as an OLE Automation date, a double counting days; the item
  // must turn it back into exactly the same DateTime.
  mail.remainingAt_ = Noon().ToOADate();
  // Mail 2 is already received, so IsMail() rests on mail 1 alone and turns false as soon as that
  // one expires.
  hub.SetMailData({mail, MakeMail(2, 5, 0, 0, true)});
  EXPECT_EQ(hub.GetMailData(0)->RemainingTime(), Noon());
  EXPECT_TRUE(hub.IMailDataList_().IsMail());

  hub.SetReceiveMailTimeOver(1);
  EXPECT_TRUE(hub.GetMailData(0)->IsReceive());
  EXPECT_FALSE(hub.IMailDataList_().IsMail());
  EXPECT_EQ(hub.MailListCount(), 2);
  EXPECT_EQ(hub.IUserData_().Gold(), 100);

  hub.SetPayoutData({MakePayout(3, 700)});
  hub.SetReceivePayoutTimeOver(3);
  EXPECT_TRUE(hub.GetPayoutData(0)->IsReceive());
  EXPECT_EQ(hub.IUserData_().Gold(), 100);
}

TEST_F(CoreDataMailPayoutTest, PushGoesInFrontAndChangesFindTheFirstWithTheNumber) {
  // Number 2 appears twice on purpose: after the push the list reads 9, 1, 2, 2, and a change by
  // number must touch index 2 and leave index 3 alone.
  hub.SetMailData({MakeMail(1), MakeMail(2), MakeMail(2)});
  hub.AddMailData(MakeMail(9));
  ASSERT_EQ(hub.MailListCount(), 4);
  EXPECT_EQ(hub.GetMailData(0)->MailNumber(), 9);
  EXPECT_EQ(hub.GetMailData(1)->MailNumber(), 1);
  // Index 4 is one past the end; an index outside the list gives null instead of failing.
  EXPECT_EQ(hub.GetMailData(4), nullptr);
  EXPECT_EQ(hub.GetMailData(-1), nullptr);

  hub.SetMailSelect(2, true);
  EXPECT_TRUE(hub.GetMailData(2)->IsSelect());
  EXPECT_FALSE(hub.GetMailData(3)->IsSelect());
  hub.AllCheckMail(true);
  EXPECT_TRUE(hub.GetMailData(3)->IsSelect());

  hub.Removemail(2);
  // Removing a number that is not in the list changes nothing, so the count falls from 4 to 3 and
  // one of the two mails numbered 2 remains.
  hub.Removemail(42);
  ASSERT_EQ(hub.MailListCount(), 3);
  EXPECT_EQ(hub.GetMailData(2)->MailNumber(), 2);

  hub.SetPayoutData({MakePayout(1)});
  hub.AddPayoutData(MakePayout(8));
  hub.RemovePayout(1);
  ASSERT_EQ(hub.PayoutListCount(), 1);
  EXPECT_EQ(hub.GetPayoutData(0)->PayoutNumber(), 8);
}

TEST_F(CoreDataMailPayoutTest, BalancesStopAtTheirLimits) {
  User user;
  // Gold is one below its maximum and dia is at its maximum, so adding 10 to either would
  // overflow. Both must stop at the limit rather than wrap to a negative balance.
  user.gold_ = std::numeric_limits<int64_t>::max() - 1;
  user.dia_ = std::numeric_limits<int32_t>::max();
  hub.SetUserData(user, 1, 1);
  hub.SetMailData({MakeMail(1, 10, 10, 0)});
  hub.ReceiveMailData(1);
  EXPECT_EQ(hub.IUserData_().Gold(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(hub.IUserData_().Dia(), std::numeric_limits<int32_t>::max());
}

TEST_F(CoreDataMailPayoutTest, RecordFieldsReachTheItems) {
  PayOut payout = MakePayout(5, 900, 300);
  payout.type_ = 3;
  payout.round_ = 12;
  payout.payout_ratio_ = 3.0f;
  payout.stadiumNo_ = 2;
  payout.remainingAt_ = std::numeric_limits<double>::quiet_NaN();  // no date: the local time stands in
  hub.SetPayoutData({payout});
  const auto item = hub.GetPayoutData(0);
  EXPECT_EQ(item->BettingType(), 3);
  EXPECT_EQ(item->Round(), 12);
  EXPECT_EQ(item->Gold(), 900);
  EXPECT_EQ(item->Betgold(), 300);
  EXPECT_EQ(item->Ratio(), 3.0f);
  EXPECT_EQ(item->StadiumNumber(), 2);
  EXPECT_EQ(item->CreateTime(), Noon().AddDays(-1));
  EXPECT_EQ(item->RemainingTime(), Noon());

  Mail mail = MakeMail(6, 1, 2, 3);
  mail.writer_ = "office";
  mail.contents_ = "welcome";
  hub.SetMailData({mail});
  EXPECT_EQ(hub.GetMailData(0)->Writer(), "office");
  EXPECT_EQ(hub.GetMailData(0)->Contents(), "welcome");
  EXPECT_EQ(hub.GetMailData(0)->Mileage(), 3);
}

}  // namespace
