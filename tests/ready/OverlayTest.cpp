/*
 * Drives the two overlays of the ready screen, the odds board and the horse list, through real
 * taps and then reads back what they show. The fixture signs in to stadium 1, and a helper places
 * two known bets through the betting page so that the board has stakes to display. Cells and rows
 * are addressed by object path, while the slide tests also read the overlay's transforms against
 * the engine clock. Overlays are hidden on closing and shown again later, so a component pointer
 * taken after the first opening is still used after a close.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ready/BettingStatusSubscriber.h"
#include "ready/HorseInfoListSubscriber.h"
#include "tests/ready/ReadyFixture.h"

namespace {

const std::string kBoard = "Canvas/BettingStatusPage";
const std::string kHorses = "Canvas/HorseListPage";

// Object names carry two-digit lane numbers: 3 gives "03", 12 stays "12".
std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}
// The grid cell of the ordered pair (first f, second s).
std::string Pair(int first, int second) {
  // The second lane comes first in the object name, so Pair(3, 5) is the cell "Pair0503". Swapping
  // the two here would make the Quinella checks look at the hidden half of the grid.
  return kBoard + "/Content/Grid/Pair" + Two(second) + Two(first);
}

// Unlike the betting page's fixture, this one leaves settings_.simulatedBettors alone, because the
// odds checks need stakes from other players.
class OverlayTest : public ReadyFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(EnterReady(1)); }
  // The screen size is static state that outlives a test. Without this reset, the 640-wide screen
  // of the slide test would halve the speed in whichever test runs next.
  void TearDown() override { platform::ui::Screen::SetSize(1280, 720); }

  // True only for a text that is enabled on an object active in the hierarchy. A cell can hide its
  // stake by disabling the text alone, which an active check would miss; a missing object or text
  // counts as not shown.
  bool Shows(const std::string& path) const {
    const platform::GameObject* object = Find(path);
    const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr && text->Enabled() && object->ActiveInHierarchy();
  }
  // Leaves two placed tickets of 300 each: Win on lane 3 and Quinella 3,5. The stake starts at
  // 100, and two taps on Plus raise it by 100 each.
  void PlaceBets() {
    ASSERT_NO_FATAL_FAILURE(OpenBetting());
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(Tap(std::string(kBetting) + "/Pickers/Stake/Plus"));
    ASSERT_NO_FATAL_FAILURE(Tap(Lane("WinButton", 3)));
    for (int lane : {5, 3})
      ASSERT_NO_FATAL_FAILURE(Tap(std::string(kBetting) + "/Pickers/Quinella/Toggles/Quin" + Two(lane)));
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kBetting) + "/Pickers/Quinella/Add"));
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kBetting) + "/Pickers/Bet"));
    // Index 1 is the Quinella, the later of the two tickets. Tickets are sent in order and a
    // refusal stops the run, so once this one is placed the Win ticket is too.
    ASSERT_TRUE(
        RunUntil([&] { return Data().GetUserBettingData(1) && Data().GetUserBettingData(1)->IsBetting(); }));
  }
  float Alpha(const std::string& path) const {
    return Find(path)->GetComponent<platform::ui::Text>()->GetColor().a;
  }
  // Where the sliding part stands, shown or hidden.
  static glm::vec3 ContentAt(const ASlideOverlay& overlay) { return overlay._contentTrans->Position(); }
};

TEST_F(OverlayTest, TheOddsBoardShowsOwnStakesAndOneCellPerQuinellaPair) {
  ASSERT_NO_FATAL_FAILURE(PlaceBets());
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  ASSERT_TRUE(IsActive(kBoard));
  // 12 Win, 12 Show and 132 pair cells, in grid order: second lane outer, first lane inner.
  auto* board = FindComponent<BettingStatusSubscriber>();
  ASSERT_NE(board, nullptr);
  const auto cells =
      Find(kBoard + "/Content/Grid")->GetComponentsInChildren<BettingStatusElementSubscriber>(true);
  // 12 second lanes times 11 first lanes, since a lane is never paired with itself. That is why
  // the grid starts at Pair0102 and the twelfth cell opens the row of second lane 2.
  ASSERT_EQ(cells.size(), 132u);
  EXPECT_EQ(cells[0]->Name(), "Pair0102");
  EXPECT_EQ(cells[11]->Name(), "Pair0201");

  const std::string win3 = kBoard + "/Content/Win/Win03";
  EXPECT_EQ(TextAt(win3 + "/Gold"), "300");
  EXPECT_TRUE(Shows(win3 + "/Gold"));
  EXPECT_TRUE(Shows(win3 + "/Odds"));
  EXPECT_FALSE(Shows(kBoard + "/Content/Win/Win04/Gold"));
  EXPECT_FALSE(Shows(kBoard + "/Content/Show/Show03/Gold"));

  // Quinella: (3, 5) shows the pair with its stake, (5, 3) is hidden.
  EXPECT_TRUE(Shows(Pair(3, 5) + "/Odds"));
  EXPECT_EQ(TextAt(Pair(3, 5) + "/Gold"), "300");
  EXPECT_FALSE(Shows(Pair(5, 3) + "/Odds"));
  EXPECT_FALSE(Shows(Pair(5, 3) + "/Gold"));
  // Lanes without a runner read a dimmed "-", in the lane columns and in the grid.
  const int32_t entrants = Data().CurrentStadiumData().EntrantListCount();
  // Lanes 11 and 12 must be empty for the cells below, and entrants + 1 must still name an
  // existing cell.
  ASSERT_LT(entrants, 11);
  // One missing runner is enough: lane 3 runs, yet its pair with lane 11 has no odds.
  for (const std::string& cell : {Pair(9, 11), Pair(3, 11), kBoard + "/Content/Win/Win12",
                                  kBoard + "/Content/Show/Show" + Two(entrants + 1)}) {
    EXPECT_EQ(TextAt(cell + "/Odds"), "-") << cell;
    EXPECT_LT(Alpha(cell + "/Odds"), 1.0f) << cell;
    EXPECT_FALSE(Shows(cell + "/Gold")) << cell;
  }
  EXPECT_FLOAT_EQ(Alpha(Pair(3, 5) + "/Odds"), 1.0f);
  // Other players' stakes give the running lanes odds of their own.
  std::set<std::string> winOdds;
  for (int lane = 1; lane <= entrants; ++lane)
    winOdds.insert(TextAt(kBoard + "/Content/Win/Win" + Two(lane) + "/Odds"));
  // The player's own Win bet could by itself split the odds into two values, lane 3 and the rest,
  // so a third value is needed to show other stakes at work.
  EXPECT_GT(winOdds.size(), 2u);
  EXPECT_NE(TextAt(kBoard + "/Content/Win/Win" + Two(entrants) + "/Odds"), "-");

  // Exacta: both orders show their own odds; the quinella stake is not an exacta stake.
  ASSERT_NO_FATAL_FAILURE(Tap(kBoard + "/Content/Switch/ExactTab"));
  EXPECT_FALSE(board->IsQuin());
  EXPECT_TRUE(Shows(Pair(5, 3) + "/Odds"));
  EXPECT_TRUE(Shows(Pair(3, 5) + "/Odds"));
  EXPECT_FALSE(Shows(Pair(3, 5) + "/Gold"));
  EXPECT_EQ(TextAt(Pair(11, 3) + "/Odds"), "-");

  // Closed and opened again, it keeps Exacta.
  ASSERT_NO_FATAL_FAILURE(Tap(kBoard + "/Content/Close"));
  ASSERT_TRUE(RunUntil([&] { return !IsActive(kBoard); }));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  EXPECT_FALSE(board->IsQuin());
  EXPECT_TRUE(Shows(Pair(5, 3) + "/Odds"));
}

// distance / (2000 x width / 1280) seconds: 2000 units a second on a screen 1280 wide, 1000 on one 640
// wide; closing mid-way turns back from where the content stands and hides the overlay on arrival.
TEST_F(OverlayTest, OverlaysSlideAtTheScreenScaledSpeedAndTurnBackWhenClosed) {
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  auto* board = FindComponent<BettingStatusSubscriber>();
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(board->Speed(), 2000.0f);
  const glm::vec3 hide = board->_hideTrans->Position();
  const double opened = Engine().Clock().CurrentTime() - 1.0 / 60.0;  // the tap's frame showed it
  RunFor(0.2);
  const double elapsed = Engine().Clock().CurrentTime() - opened;
  // The tolerance is one frame of travel, about 33 units at 60 frames a second, plus one unit for
  // rounding.
  EXPECT_NEAR(platform::Distance(ContentAt(*board), hide), 2000.0 * elapsed, 2000.0 / 60.0 + 1.0);
  RunFor(1.0);
  const glm::vec3 origin = ContentAt(*board);
  EXPECT_GT(platform::Distance(origin, hide), 1000.0f);

  ASSERT_NO_FATAL_FAILURE(Tap(kBoard + "/Content/Close"));
  RunFor(0.1);
  EXPECT_TRUE(IsActive(kBoard));
  ASSERT_TRUE(RunUntil([&] { return !IsActive(kBoard); }));
  EXPECT_LT(platform::Distance(ContentAt(*board), hide), 1.0f);

  // Reopened and closed mid-way: back from where it stood.
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  RunFor(0.15);
  const float travelled = platform::Distance(ContentAt(*board), hide);
  ASSERT_GT(travelled, 0.0f);
  ASSERT_LT(travelled, platform::Distance(origin, hide));
  // Calling the handler directly and running a single frame catches the first step back, before
  // the content has gone far.
  board->OnClose();
  Frame();
  EXPECT_LT(platform::Distance(ContentAt(*board), hide), travelled);
  // Time for the travelled distance only, plus a small margin: 300 units take 0.15 s. Sliding back
  // from the fully open place, over 1000 units away, would take more than 0.5 s and fail here.
  RunFor(static_cast<double>(travelled) / 2000.0 + 0.05);
  EXPECT_FALSE(IsActive(kBoard));

  // An overlay made on a screen 640 pixels wide moves half as fast.
  platform::ui::Screen::SetSize(640, 360);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/HorseListButton"));
  auto* horses = FindComponent<HorseInfoListSubscriber>();
  ASSERT_NE(horses, nullptr);
  EXPECT_FLOAT_EQ(horses->Speed(), 1000.0f);
}

TEST_F(OverlayTest, TheHorseListFillsOneRowPerEntrantAndLeavesTheRest) {
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/HorseListButton"));
  const IStadiumData& stadium = Data().CurrentStadiumData();
  const int32_t count = stadium.EntrantListCount();
  ASSERT_GT(count, 0);
  ASSERT_LT(count, 12);
  const auto rows = Find(kHorses)->GetComponentsInChildren<HorseInfoSubscriber>(true);
  // All twelve rows exist whatever the field size; the argument true includes inactive ones.
  EXPECT_EQ(rows.size(), 12u);
  for (int32_t order = 0; order < count; ++order) {
    const auto entrant = stadium.GetEntrantData(order);
    const auto horse = TableManager::Instance()->GetHorseData(entrant->HorseNumber());
    // Entrant order counts from 0 and row names from 1, so order 0 is Row01. The number displayed
    // in the row is the entrant's lane, not the row's position.
    const std::string row = kHorses + "/Content/Rows/Row" + Two(order + 1);
    EXPECT_EQ(TextAt(row + "/Order"), "No." + std::to_string(entrant->LaneNumber()));
    EXPECT_EQ(TextAt(row + "/Name"), horse->HorseName());
    EXPECT_EQ(TextAt(row + "/Weight"), std::to_string(horse->Weight()) + "kg");
    EXPECT_EQ(TextAt(row + "/Con"), std::to_string(horse->CON()));
  }
  EXPECT_EQ(TextAt(kHorses + "/Content/Rows/Row" + Two(count + 1) + "/Name"), "-");
}

// Dropping the connection raises a box while the board is open. If the board were still in front,
// it would swallow the tap on Ok, the box would stay, and the return to the title scene would not
// follow.
TEST_F(OverlayTest, ABoxOpenedOverAnOpenOverlayTakesTheTap) {
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  ASSERT_TRUE(IsActive(kBoard));
  ASSERT_TRUE(Server().DropConnection(UserNo()));
  const std::string box = "Canvas/MessageBoxRoot/MsgBoxOKCancel";
  ASSERT_TRUE(RunUntil([&] { return IsActive(box); }));
  ASSERT_NO_FATAL_FAILURE(Tap(box + "/Panel/Ok"));
  ASSERT_FALSE(IsActive(box)) << "the odds board took the tap";
  EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "Title"; }));
}

}  // namespace
