/*
 * Drives a list of eight reused lines through opening, dragging, appending, removing and
 * redrawing, in both orientations. Appends and removals change the model first and then give the
 * list the new count; the checks compare the lines with the model. Entry n belongs to line n % 8,
 * so a line that leaves one end returns at the other with an index eight higher or lower. The pool
 * catches up over several frames, so tests that scroll far call Settle before checking the view.
 */
#include "tests/core/ui/ScrollListFixture.h"

namespace core_ui_test {
namespace {

TEST_P(EachOrientation, AListShorterThanItsPoolHidesTheRestAndDoesNotScroll) {
  Open(3);
  ExpectAll("opened");
  for (int32_t slot = 3; slot < kPool; ++slot)
    EXPECT_FALSE(lines_[static_cast<size_t>(slot)]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(ScrollOn());
  DragBy(120.0f);
  EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

TEST_P(EachOrientation, AnEmptyListHasNoLengthAndTakesItsFirstEntry) {
  Open(0);
  ExpectAll("empty");
  // Zero is a case of its own: size + step * (count - 1) would give 40 - 50 = -10 for the vertical
  // list.
  EXPECT_FLOAT_EQ(ContentLength(), 0.0f);
  Append();
  ExpectAll("first entry");
  EXPECT_EQ(lines_[0]->shown, model_[0]);
}

TEST_P(EachOrientation, DraggingPastTheHalfLineThresholdMovesExactlyOneLine) {
  Open(20);
  // Scrolled past the middle of entry 1: entry 0 leaves, and its line goes behind the last one.
  const float threshold = LineLength() * 0.5f + StepLength();
  DragBy(threshold + 2.0f);
  EXPECT_EQ(list_->ScrollIndex(), 1);
  EXPECT_EQ(lines_[0]->DataIndex(), kPool);
  ExpectAll("one step");
  Settle();
  EXPECT_EQ(list_->ScrollIndex(), 1) << "nothing more moves at rest";

  DragBy(-(threshold + 2.0f));
  EXPECT_EQ(list_->ScrollIndex(), 0);
  EXPECT_EQ(lines_[0]->DataIndex(), 0);
  ExpectAll("back");
}

TEST_P(EachOrientation, AFlingCatchesUpOneLineEachWayPerFrame) {
  Open(40);
  DragBy(StepLength() * 10.0f);
  EXPECT_EQ(list_->ScrollIndex(), 1);
  Frame();
  EXPECT_EQ(list_->ScrollIndex(), 2);
  Settle();
  ExpectAll("caught up");
  // Vertically the drag covers 500 units, past the middle of entry 9 at 470 but short of entry
  // 10's at 520, so the pool rests at 9.
  EXPECT_EQ(list_->ScrollIndex(), 9);
}

TEST_P(EachOrientation, RedrawingAScrolledListShowsItsStartAgain) {
  Open(30);
  DragBy(10000.0f);
  Settle();
  EXPECT_EQ(list_->ScrollIndex(), 30 - kPool);
  ExpectAll("at the end");

  Redraw();
  EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
  ExpectAll("redrawn");
  for (int32_t slot = 0; slot < kPool; ++slot)
    EXPECT_EQ(lines_[static_cast<size_t>(slot)]->DataIndex(), slot);

  // A removal then redraws those lines with their own (shifted) entries.
  RemoveAt(2);
  ExpectAll("removed");
  EXPECT_EQ(lines_[2]->shown, model_[2]);
}

TEST_P(EachOrientation, AppendingToAScrollingListShowsTheNewEntryAtTheEnd) {
  Open(20);
  // From the start: the pool jumps to the last entries.
  Append();
  EXPECT_NEAR(Scrolled(), EndDistance(), 0.01f);
  EXPECT_EQ(list_->ScrollIndex(), Count() - kPool);
  EXPECT_EQ(LineShowing(Count() - 1).shown, model_.back());
  ExpectAll("appended from the start");

  // At the end already: one line goes behind the last.
  const int drawsBefore = lines_[static_cast<size_t>(list_->ScrollIndex() % kPool)]->draws;
  Append();
  EXPECT_EQ(LineShowing(Count() - 1).shown, model_.back());
  // Entry 21 takes over the line that showed entry 13, since both leave 5 modulo 8. One extra draw
  // means the append redrew that line just once.
  EXPECT_EQ(LineShowing(Count() - 1).draws, drawsBefore + 1);
  ExpectAll("appended at the end");

  // From the middle.
  DragBy(-StepLength() * 7.0f);
  Settle();
  Append();
  ExpectAll("appended from the middle");
  Settle();
  ExpectAll("settled");
}

TEST_P(EachOrientation, RemovingTheLastEntryAtTheEndBringsBackTheOneBeforeTheFirst) {
  Open(20);
  DragBy(10000.0f);
  Settle();
  ASSERT_EQ(list_->ScrollIndex(), 12);
  const ModelLine& lastLine = LineShowing(19);
  RemoveAt(19);
  EXPECT_EQ(list_->ScrollIndex(), 11);
  EXPECT_EQ(lastLine.DataIndex(), 11);
  EXPECT_EQ(lastLine.shown, model_[11]);
  ExpectPoolMatchesModel("removed");
  Settle();
  ExpectAll("settled");
}

TEST_P(EachOrientation, RemovingBelowTheShowCountStopsScrollingAndReturnsToTheStart) {
  Open(7);
  DragBy(100.0f);
  RemoveAt(0);
  // Six entries still scroll, as the show count is 6; this second removal leaves five and turns
  // scrolling off.
  RemoveAt(0);
  EXPECT_FALSE(ScrollOn());
  EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
  ExpectAll("short again");
}

INSTANTIATE_TEST_SUITE_P(ScrollList, EachOrientation,
                         ::testing::Values(Orientation::Vertical, Orientation::Horizontal),
                         OrientationTestName);

}  // namespace
}  // namespace core_ui_test
