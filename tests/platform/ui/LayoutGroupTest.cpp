/*
 * Checks the places and sizes that layout groups and the content size fitter produce, in world
 * coordinates. The canvas centre is at (640, 360) and y grows upwards, so each step down a column
 * lowers y. Rectangles are read straight after a change with no Frame() between, so the layout
 * must be current whenever it is read.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

class UiLayoutGroupTest : public UiTest {
 protected:
  // A child of a given size, placed by nothing but the group.
  GameObject* Child(GameObject* parent, const char* name, const glm::vec2& size) {
    GameObject* child = parent->CreateChild(name);
    RectTransform::Of(*child).SetSizeDelta(size);
    return child;
  }
};

// A rect holds its lower left corner, so the height is added to reach the top edge.
glm::vec2 TopLeft(GameObject* object) {
  const Rect rect = RectTransform::Of(*object).WorldRect();
  return {rect.x, rect.y + rect.height};
}

TEST_F(UiLayoutGroupTest, VerticalGroupStacksActiveChildrenWithSpacingAndPadding) {
  GameObject* column = Box(canvasObject, "Column", {0, 0}, {200, 400});  // upper left at (540, 560)
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 0, 20, 0});
  group->SetSpacing(5);
  GameObject* a = Child(column, "A", {100, 50});
  GameObject* b = Child(column, "B", {80, 30});
  GameObject* c = Child(column, "C", {100, 40});
  // The padding's first number shifts the column right, 540 + 10 = 550, and its third shifts it
  // down, 560 - 20 = 540. B then starts at 540 - 50 - 5 = 485 and C at 485 - 30 - 5 = 450.
  EXPECT_EQ(TopLeft(a), glm::vec2(550, 540));
  EXPECT_EQ(TopLeft(b), glm::vec2(550, 485));
  EXPECT_EQ(TopLeft(c), glm::vec2(550, 450));

  b->SetActive(false);
  EXPECT_EQ(TopLeft(c), glm::vec2(550, 485)) << "a hidden child leaves its place";
  group->SetChildAlignment(TextAnchor::UpperCenter);
  // Padding leaves 190 of the 200 width, so a child 100 wide moves in by (190 - 100) / 2 = 45,
  // from 550 to 595.
  EXPECT_EQ(TopLeft(c), glm::vec2(595, 485));
  RectTransform::Of(*a).SetSizeDelta({100, 100});
  // A now takes 100 instead of 50, so C starts at 540 - 100 - 5 = 435.
  EXPECT_EQ(TopLeft(c), glm::vec2(595, 435)) << "a resized child pushes the next one";
}

TEST_F(UiLayoutGroupTest, HorizontalGroupAlignsTheRowInItsRectangle) {
  GameObject* row = Box(canvasObject, "Row", {0, 0}, {300, 100});  // upper left at (490, 410)
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildAlignment(TextAnchor::MiddleRight);
  GameObject* a = Child(row, "A", {50, 20});
  GameObject* b = Child(row, "B", {60, 40});
  // The row is 50 + 10 + 60 = 120 wide and ends at the right edge. Each child is centred
  // vertically by its own height: A's top is (100 - 20) / 2 = 40 below the row's top, B's is 30.
  EXPECT_EQ(TopLeft(a), glm::vec2(490 + 300 - 120, 410 - 40));
  EXPECT_EQ(TopLeft(b), glm::vec2(490 + 300 - 60, 410 - 30));
  // Widths and spacing add up, while the height is that of the tallest child.
  EXPECT_EQ(group->PreferredSize(), glm::vec2(120, 40));
}

TEST_F(UiLayoutGroupTest, ContentSizeFitterGrowsTheContentWithItsChildren) {
  GameObject* content = Box(canvasObject, "Content", {0, 0}, {200, 0});
  RectTransform::Of(*content).SetPivot({0.5f, 1});
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  content->AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
  for (int i = 0; i < 3; ++i) Child(content, "Line", {200, 40});
  // Three lines and two gaps: 3 * 40 + 2 * 10 = 140. A fourth line adds 40 + 10.
  EXPECT_FLOAT_EQ(RectTransform::Of(*content).Height(), 140.0f);
  Child(content, "Line", {200, 40});
  EXPECT_FLOAT_EQ(RectTransform::Of(*content).Height(), 190.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(*content).Width(), 200.0f) << "the other axis is left alone";
}

TEST_F(UiLayoutGroupTest, GridFillsRowsOfCells) {
  GameObject* board = Box(canvasObject, "Board", {0, 0}, {400, 400});  // upper left at (440, 560)
  auto* grid = board->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({50, 20});
  grid->SetSpacing({5, 4});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
  GameObject* cells[5];
  for (GameObject*& cell : cells) cell = Child(board, "Cell", {10, 10});
  // Columns are 50 + 5 apart and rows 20 + 4 apart. Cell 4 is the second cell of the second row:
  // 440 + 55 = 495 and 560 - 24 = 536.
  EXPECT_EQ(TopLeft(cells[0]), glm::vec2(440, 560));
  EXPECT_EQ(TopLeft(cells[2]), glm::vec2(550, 560));
  EXPECT_EQ(TopLeft(cells[4]), glm::vec2(495, 536));
  // The cell size replaces the child's own width of 10.
  EXPECT_FLOAT_EQ(RectTransform::Of(*cells[4]).Width(), 50.0f);
  // Three columns and two rows: 3 * 50 + 2 * 5 = 160 by 2 * 20 + 4 = 44. The half-empty second row
  // counts in full.
  EXPECT_EQ(grid->PreferredSize(), glm::vec2(160, 44));
}

TEST_F(UiLayoutGroupTest, DisabledGroupLeavesChildrenWhereCodePutsThem) {
  GameObject* column = Box(canvasObject, "Column", {0, 0}, {200, 400});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  GameObject* a = Child(column, "A", {100, 50});
  group->SetEnabled(false);
  RectTransform::Of(*a).SetAnchoredPosition({7, -70});
  // A new child gives the group a reason to arrange its children; being disabled, it must leave A
  // alone.
  Child(column, "B", {100, 50});
  EXPECT_EQ(RectTransform::Of(*a).AnchoredPosition(), glm::vec2(7, -70));
  EXPECT_FLOAT_EQ(group->Spacing(), 0.0f);
}

}  // namespace
}  // namespace ui_test
