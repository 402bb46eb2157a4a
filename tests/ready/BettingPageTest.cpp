// The betting page through the taps a player makes. Tap paths (under "Canvas/"), for the built-in
// player too:
//   ReadyTopbar/Tabs/BettingTab                       show the betting page (PaddockTab: back)
//   BettingPage/Runners/Lane{NN}/WinButton            add a Win ticket on lane NN (01-12) at the stake
//   BettingPage/Runners/Lane{NN}/ShowButton           add a Show ticket
//   BettingPage/Pickers/Stake/Plus, .../Stake/Minus   the stake by the stadium's unit
//   BettingPage/Pickers/Quinella/Toggles/Quin{NN}     pick two lanes, then
//   BettingPage/Pickers/Quinella/Add                  add the Quinella ticket
//   BettingPage/Pickers/Exacta/First/First{NN}        the first lane, then
//   BettingPage/Pickers/Exacta/Second/Second{NN}      the second lane, then
//   BettingPage/Pickers/Exacta/Add                    add the Exacta ticket
//   BettingPage/Pickers/Reset                         remove the unplaced tickets
//   BettingPage/Pickers/Bet                           place the unplaced tickets
//   BettingPage/Tickets/Viewport/Content/Line{n}/Cancel   remove the ticket of pool line n
//   SlideButton/OddsButton, SlideButton/HorseListButton    the two overlays
// The stake's text is BettingPage/Pickers/Stake/ValueBox/Value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/BettingInterfaces.h"
#include "core/tables/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ready/BettingBoxSubscriber.h"
#include "ready/BettingSubscriber.h"
#include "tests/ready/ReadyFixture.h"

namespace {

const std::string kPickers = std::string(ReadyFixture::kBetting) + "/Pickers";
const std::string kStake = kPickers + "/Stake/ValueBox/Value";
const std::string kErrorBox = "Canvas/ErrorBoxRoot/ErrorMsgBox";

std::string Quin(int lane) {
  return kPickers + "/Quinella/Toggles/Quin" + (lane < 10 ? "0" : "") + std::to_string(lane);
}
std::string First(int lane) {
  return kPickers + "/Exacta/First/First" + (lane < 10 ? "0" : "") + std::to_string(lane);
}
std::string Second(int lane) {
  return kPickers + "/Exacta/Second/Second" + (lane < 10 ? "0" : "") + std::to_string(lane);
}

struct Ticket {
  BettingTypeEnum type;
  int16_t first;
  int16_t second;
  int64_t gold;
  bool placed;
  bool operator==(const Ticket&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ticket& t) {
  return out << static_cast<int>(t.type) << ":" << t.first << "," << t.second << " " << t.gold
             << (t.placed ? " placed" : "");
}

class BettingPageTest : public ReadyFixture {
 protected:
  void SetUp() override {
    // The pools hold only the player's own stakes, so no odds are known before a bet.
    settings_.simulatedBettors = 0;
    ASSERT_NO_FATAL_FAILURE(EnterReady(1));
    ASSERT_NO_FATAL_FAILURE(OpenBetting());
  }

  BettingSubscriber& Page() const { return *FindComponent<BettingSubscriber>(); }
  std::vector<Ticket> Tickets() const {
    std::vector<Ticket> tickets;
    for (int32_t i = 0; i < Data().UserBettingDataCount(); ++i) {
      const auto t = Data().GetUserBettingData(i);
      tickets.push_back(
          {t->BettingType(), t->FirstNumber(), t->SecondNumber(), t->BettingGold(), t->IsBetting()});
    }
    return tickets;
  }
  void StakeTo(int64_t gold) {
    while (std::stoll(TextAt(kStake)) < gold) ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Stake/Plus"));
    while (std::stoll(TextAt(kStake)) > gold) ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Stake/Minus"));
  }
  void Win(int lane) { ASSERT_NO_FATAL_FAILURE(Tap(Lane("WinButton", lane))); }
  // The error box's text, then closes it; empty when no box is shown.
  std::string TakeError() {
    if (!IsActive(kErrorBox)) return {};
    std::string text = TextAt(kErrorBox + "/Panel/Message");
    Tap(kErrorBox + "/Panel/Ok");
    return text;
  }
  static std::string ErrorText(ErrorCode code) {
    return LocalizationManager::Instance()->ErrorText(static_cast<int32_t>(code));
  }
  // Places the unplaced tickets; the bet after `okBets` accepted ones is refused with `code`.
  void BetRefusingAfter(int32_t okBets, ErrorCode code) {
    const int32_t before = Server().RequestCount("RequestBet");
    if (okBets == 0)
      Server().Script().Set("RequestBet", ReplyRule{static_cast<int32_t>(code), {}, false, false, 1});
    ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
    if (okBets > 0) {
      ASSERT_TRUE(RunUntil([&] { return Server().RequestCount("RequestBet") == before + okBets; }));
      Server().Script().Set("RequestBet", ReplyRule{static_cast<int32_t>(code), {}, false, false, 1});
    }
    ASSERT_TRUE(RunUntil([&] { return IsActive(kErrorBox); }));
  }
  // The pool line that shows the ticket at index; null when none does.
  const BettingBoxSubscriber* LineOf(int32_t index) const {
    const auto ticket = Data().GetUserBettingData(index);
    for (auto* line :
         Find(std::string(kBetting) + "/Tickets")->GetComponentsInChildren<BettingBoxSubscriber>(true))
      if (line->GetGameObject().ActiveInHierarchy() && line->Ticket() == ticket.get()) return line;
    return nullptr;
  }
  static bool IsGrey(const BettingBoxSubscriber& line) {
    return line.GetGameObject().GetComponent<platform::ui::Image>()->GetColor().r < 0.6f;
  }
  static bool CancelShown(const BettingBoxSubscriber& line) {
    const auto* cancel = line.GetGameObject().GetTransform().Find("Cancel");
    return cancel != nullptr && cancel->GetGameObject().ActiveSelf();
  }
  bool Interactable(const std::string& path) const {
    const auto* selectable = Find(path)->GetComponent<platform::ui::Selectable>();
    return selectable != nullptr && selectable->IsInteractable();
  }
};

TEST_F(BettingPageTest, TheStakeStepsByTheUnitAndStopsAtBothLimitsInclusive) {
  // Stadium 1: from 100 to 10,000 in steps of 100.
  EXPECT_EQ(TextAt(kStake), "100");
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Stake/Minus"));
  EXPECT_EQ(TextAt(kStake), "100");
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Stake/Plus"));
  EXPECT_EQ(TextAt(kStake), "200");
  ASSERT_NO_FATAL_FAILURE(StakeTo(10000));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Stake/Plus"));
  EXPECT_EQ(TextAt(kStake), "10000");
  EXPECT_FALSE(IsActive(kErrorBox));
  // Showing the page again starts from the minimum.
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/PaddockTab"));
  ASSERT_NO_FATAL_FAILURE(OpenBetting());
  EXPECT_EQ(TextAt(kStake), "100");
}

TEST_F(BettingPageTest, TheRaceTotalCountsEveryTicketUpToTheStadiumMaximumInclusive) {
  // Stadium 1 allows 50,000 on one race: five tickets of 10,000 fit, a sixth of 100 does not.
  ASSERT_NO_FATAL_FAILURE(StakeTo(10000));
  for (int lane = 1; lane <= 5; ++lane) ASSERT_NO_FATAL_FAILURE(Win(lane));
  EXPECT_EQ(TakeError(), "");
  ASSERT_NO_FATAL_FAILURE(StakeTo(100));
  ASSERT_NO_FATAL_FAILURE(Win(6));
  EXPECT_EQ(TakeError(), ErrorText(ErrorCode::OVER_MAXBET_COINTOTAL));
  EXPECT_EQ(Tickets().size(), 5u);
  EXPECT_EQ(Page().CurrentBettingGold(), 50000);
  // Placed tickets still count after a reset.
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
  ASSERT_TRUE(RunUntil([&] { return !Tickets().empty() && Tickets().back().placed; }));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Reset"));
  EXPECT_EQ(Page().CurrentBettingGold(), 50000);
  ASSERT_NO_FATAL_FAILURE(Win(6));
  EXPECT_EQ(TakeError(), ErrorText(ErrorCode::OVER_MAXBET_COINTOTAL));
}

TEST_F(BettingPageTest, AStadiumWithoutATableRowSaysSoAndAddsNoTicket) {
  Stadium unknown;
  unknown.stadiumNo_ = 99;
  unknown.trackNo_ = 1;
  for (int16_t lane = 1; lane <= 8; ++lane)
    unknown.entrants_.push_back(Entrant{lane, lane, lane, {}, {}, {}, {}});
  Data().SetStadiumData(unknown);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/PaddockTab"));
  ASSERT_NO_FATAL_FAILURE(OpenBetting());
  ASSERT_NO_FATAL_FAILURE(Win(1));
  const std::string text = TakeError();
  EXPECT_EQ(text, ErrorText(ErrorCode::BET_LIMITS_MISSING));
  EXPECT_NE(text, ErrorText(ErrorCode::OVER_MAXBET_COINTOTAL));
  EXPECT_NE(text, ErrorText(ErrorCode::UNKNOWN_ERR));
  EXPECT_TRUE(Tickets().empty());
}

TEST_F(BettingPageTest, PickersOrderQuinellaPairsAndKeepTheExactaOrder) {
  ASSERT_NO_FATAL_FAILURE(Tap(Quin(7)));
  EXPECT_FALSE(IsActive(kPickers + "/Quinella/Add"));
  ASSERT_NO_FATAL_FAILURE(Tap(Quin(3)));
  EXPECT_EQ(TextAt(kPickers + "/Quinella/Numbers"), "3,7");
  EXPECT_EQ(TextAt(kPickers + "/Quinella/Add/Odds"), "99.9");  // no odds known yet
  EXPECT_FALSE(Interactable(Quin(5)));

  // Un-toggling one of the two: the others come back, the add button goes, the other stays on.
  ASSERT_NO_FATAL_FAILURE(Tap(Quin(7)));
  EXPECT_TRUE(Interactable(Quin(5)));
  EXPECT_FALSE(IsActive(kPickers + "/Quinella/Add"));
  EXPECT_TRUE(Find(Quin(3))->GetComponent<platform::ui::Toggle>()->IsOn());
  ASSERT_NO_FATAL_FAILURE(Tap(Quin(7)));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Quinella/Add"));
  EXPECT_FALSE(Find(Quin(3))->GetComponent<platform::ui::Toggle>()->IsOn());
  EXPECT_FALSE(IsActive(kPickers + "/Quinella/Add"));

  ASSERT_NO_FATAL_FAILURE(Tap(First(7)));
  EXPECT_FALSE(Interactable(Second(7)));  // one lane cannot be first and second
  ASSERT_NO_FATAL_FAILURE(Tap(Second(3)));
  EXPECT_EQ(TextAt(kPickers + "/Exacta/Numbers"), "7-3");
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Exacta/Add"));

  const std::vector<Ticket> expected = {{BettingTypeEnum::QUINELLA, 3, 7, 100, false},
                                        {BettingTypeEnum::EXACTA, 7, 3, 100, false}};
  EXPECT_EQ(Tickets(), expected);
  // The strip shows them; a line hides the odds while there are none, and Quinella shows both lanes.
  const std::string line = std::string(kBetting) + "/Tickets/Viewport/Content/Line0";
  EXPECT_EQ(TextAt(line + "/Type"), "QUINELLA");
  EXPECT_EQ(TextAt(line + "/First"), "No.3");
  EXPECT_EQ(TextAt(line + "/Second"), "No.7");
  EXPECT_FALSE(Find(line + "/Odds")->GetComponent<platform::ui::Text>()->Enabled());
  EXPECT_EQ(TextAt(Lane("WinButton", 1) + "/Label"), "99.9");
}

TEST_F(BettingPageTest, LanesBeyondTheEntrantsAndOneLaneTwiceCannotBePicked) {
  const int32_t entrants = Data().CurrentStadiumData().EntrantListCount();
  ASSERT_LT(entrants, 12);
  EXPECT_TRUE(Interactable(Lane("WinButton", entrants)));
  EXPECT_FALSE(Interactable(Lane("WinButton", entrants + 1)));
  EXPECT_FALSE(Interactable(Lane("ShowButton", 12)));
  EXPECT_FALSE(Interactable(Quin(12)));
  EXPECT_FALSE(Interactable(First(12)));
  // And look it: a dimmed "-" in place of the odds, dimmed lane numbers in the pickers.
  const auto alpha = [&](const std::string& path) {
    return Find(path)->GetComponent<platform::ui::Text>()->GetColor().a;
  };
  EXPECT_EQ(TextAt(Lane("WinButton", entrants + 1) + "/Label"), "-");
  EXPECT_EQ(TextAt(Lane("ShowButton", 12) + "/Label"), "-");
  EXPECT_LT(alpha(Lane("WinButton", entrants + 1) + "/Label"), 1.0f);
  EXPECT_LT(alpha(Quin(12) + "/Label"), 1.0f);
  EXPECT_NE(TextAt(Lane("WinButton", entrants) + "/Label"), "-");
  EXPECT_FLOAT_EQ(alpha(Lane("WinButton", entrants) + "/Label"), 1.0f);
  EXPECT_FLOAT_EQ(alpha(Quin(entrants) + "/Label"), 1.0f);
  // What the taps cannot reach, the page refuses too.
  Page().OnWinButton(entrants + 1);
  Page().OnShowButton(0);
  Page().OnShowButton(13);
  EXPECT_TRUE(Tickets().empty());
  // An exacta of one lane twice never offers its add button.
  ASSERT_NO_FATAL_FAILURE(Tap(First(4)));
  Find(Second(4))->GetComponent<platform::ui::Toggle>()->SetIsOn(true);
  Frame();
  EXPECT_FALSE(IsActive(kPickers + "/Exacta/Add"));
  Page().OnExactButton();
  EXPECT_TRUE(Tickets().empty());
}

class BettingGoldTest : public BettingPageTest {
 protected:
  void SetUp() override {
    startGold_ = 1000;
    BettingPageTest::SetUp();
  }
};

// Placed stakes have already left the gold: with 1,000 gold and 400 placed (600 left), a new stake of
// 300 is accepted and one of 700 refused.
TEST_F(BettingGoldTest, TheGoldCheckCountsOnlyTheUnplacedStakes) {
  ASSERT_NO_FATAL_FAILURE(StakeTo(400));
  ASSERT_NO_FATAL_FAILURE(Win(1));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
  ASSERT_TRUE(RunUntil([&] { return Tickets().front().placed; }));
  EXPECT_EQ(Data().IUserData_().Gold(), 600);
  EXPECT_EQ(TextAt("Canvas/ReadyTopbar/Gold"), "600");

  ASSERT_NO_FATAL_FAILURE(StakeTo(700));
  ASSERT_NO_FATAL_FAILURE(Win(2));
  EXPECT_EQ(TakeError(), ErrorText(ErrorCode::NOT_ENOUGH_GOLD));
  ASSERT_NO_FATAL_FAILURE(StakeTo(300));
  ASSERT_NO_FATAL_FAILURE(Win(2));
  EXPECT_EQ(TakeError(), "");
  // 600 now covers the unplaced 300 and another 300, but not 400.
  ASSERT_NO_FATAL_FAILURE(Win(3));
  EXPECT_EQ(TakeError(), "");
  ASSERT_NO_FATAL_FAILURE(StakeTo(100));
  ASSERT_NO_FATAL_FAILURE(Win(4));
  EXPECT_EQ(TakeError(), ErrorText(ErrorCode::NOT_ENOUGH_GOLD));
  EXPECT_EQ(Tickets().size(), 3u);
}

TEST_F(BettingPageTest, ABetRunPlacesEveryTicketAndTakesEachStakeOnce) {
  ASSERT_NO_FATAL_FAILURE(Win(1));
  ASSERT_NO_FATAL_FAILURE(StakeTo(300));
  ASSERT_NO_FATAL_FAILURE(Tap(Lane("ShowButton", 2)));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
  ASSERT_TRUE(RunUntil([&] { return Tickets().size() == 2 && Tickets()[1].placed; }));
  RunFor(0.3);
  EXPECT_EQ(Server().RequestCount("RequestBet"), 2);
  EXPECT_EQ(Data().IUserData_().Gold(), kStartGold - 400);
  EXPECT_EQ(TextAt("Canvas/ReadyTopbar/Gold"), "99,600");
  for (int32_t i = 0; i < 2; ++i) {
    const BettingBoxSubscriber* line = LineOf(i);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(IsGrey(*line)) << i;
    EXPECT_FALSE(CancelShown(*line)) << i;
  }
  // Nothing is left to send.
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
  RunFor(0.3);
  EXPECT_EQ(Server().RequestCount("RequestBet"), 2);
}

TEST_F(BettingPageTest, ARefusedBetStopsTheRunAndLeavesTheLaterTicketsUnplaced) {
  for (int lane = 1; lane <= 3; ++lane) ASSERT_NO_FATAL_FAILURE(Win(lane));
  ASSERT_NO_FATAL_FAILURE(BetRefusingAfter(1, ErrorCode::NOT_IN_BETTING_STATE));
  EXPECT_EQ(TakeError(), ErrorText(ErrorCode::NOT_IN_BETTING_STATE));
  RunFor(0.3);
  EXPECT_EQ(Server().RequestCount("RequestBet"), 2);  // the third was never sent
  const std::vector<bool> placed = {true, false, false};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Tickets()[static_cast<size_t>(i)].placed, placed[static_cast<size_t>(i)]) << i;
    const BettingBoxSubscriber* line = LineOf(i);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(IsGrey(*line), placed[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(CancelShown(*line), !placed[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(Data().IUserData_().Gold(), kStartGold - 100);
}

// Nine tickets in a pool of eight lines: the first line moved on from the first ticket to the ninth.
// Placing the first ticket afterwards must not grey the line that now shows the ninth.
TEST_F(BettingPageTest, ALineThatMovedOnIsNotGreyedByItsOldTicket) {
  for (int lane = 1; lane <= 8; ++lane) ASSERT_NO_FATAL_FAILURE(Win(lane));
  ASSERT_NO_FATAL_FAILURE(Tap(Lane("ShowButton", 1)));
  ASSERT_EQ(Tickets().size(), 9u);
  const auto first = Data().GetUserBettingData(0);
  EXPECT_EQ(first->Observer(), nullptr);  // its line left it

  ASSERT_NO_FATAL_FAILURE(BetRefusingAfter(1, ErrorCode::NOT_IN_BETTING_STATE));
  TakeError();
  ASSERT_TRUE(Tickets()[0].placed);
  const BettingBoxSubscriber* ninth = LineOf(8);
  ASSERT_NE(ninth, nullptr);
  EXPECT_FALSE(IsGrey(*ninth));
  EXPECT_TRUE(CancelShown(*ninth));
}

TEST_F(BettingPageTest, CancellingAndResettingRemoveOnlyUnplacedTickets) {
  ASSERT_NO_FATAL_FAILURE(Win(1));
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Bet"));
  ASSERT_TRUE(RunUntil([&] { return Tickets().front().placed; }));
  ASSERT_NO_FATAL_FAILURE(Win(2));
  ASSERT_NO_FATAL_FAILURE(Win(3));
  ASSERT_NO_FATAL_FAILURE(Tap(std::string(kBetting) + "/Tickets/Viewport/Content/Line1/Cancel"));
  ASSERT_EQ(Tickets().size(), 2u);
  EXPECT_EQ(Tickets()[1].first, 3);
  EXPECT_EQ(Page().CurrentBettingGold(), 200);
  ASSERT_NO_FATAL_FAILURE(Tap(kPickers + "/Reset"));
  ASSERT_EQ(Tickets().size(), 1u);
  EXPECT_TRUE(Tickets()[0].placed);
  EXPECT_EQ(Page().CurrentBettingGold(), 100);
}

}  // namespace
