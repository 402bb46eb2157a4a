/*
 * Checks how dragging, code and inertia move the content of a scroll view, and where it stops. The
 * fixture pins tall content to the top of the view, so the anchored y is 0 at the top and grows as
 * the content moves up. The furthest position is 1000 - 300 = 700, which most of the limits below
 * rest on. Drags are queued, so Frame() has to run before the position is read.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

// A vertical list: a 300 x 300 view with 1000 units of content pinned to its top.
class UiScrollRectTest : public UiTest {
 protected:
  UiScrollRectTest() {
    GameObject* view = Box(canvasObject, "List", {0, 0}, {300, 300});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* contentObject = view->CreateChild("Content");
    content = &RectTransform::Of(*contentObject);
    // The anchors follow the view's width along its top edge, and 1000 is the height.
    content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 1000});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    line = Make<Button>(contentObject, "Line", {0, -120}, {300, 40});
    // Anchored to the content's top, the line's centre is 120 below it, inside the visible 300
    // units, so a drag can start there.
    line->GetRectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    line->OnClick().AddListener([this] { ++lineClicks; });
  }

  float Y() const { return content->AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* line = nullptr;
  int lineClicks = 0;
};

TEST_F(UiScrollRectTest, DragMovesTheContentAndClampsAtBothEnds) {
  // The sideways 40 must have no effect.
  ASSERT_TRUE(UiInput::Drag("Canvas/List", {40, 100}));
  Frame();
  EXPECT_FLOAT_EQ(Y(), 100.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "horizontal scrolling is off";

  ASSERT_TRUE(UiInput::Drag("Canvas/List", {0, 5000}));
  Frame();
  EXPECT_FLOAT_EQ(Y(), 700.0f);
  // The normalized position runs the other way from y: 1 is the top and 0 is the end of the
  // content.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);

  ASSERT_TRUE(UiInput::Drag("Canvas/List", {0, -5000}));
  Frame();
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UiScrollRectTest, DraggingFromALineScrollsInsteadOfPressingIt) {
  // Once the drag scrolls, the release no longer counts as a click on the line, though the pointer
  // went down there.
  ASSERT_TRUE(UiInput::Drag("Canvas/List/Content/Line", {0, 50}));
  Frame();
  EXPECT_FLOAT_EQ(Y(), 50.0f);
  EXPECT_EQ(lineClicks, 0);
  // A movement under the drag threshold is still a tap.
  ASSERT_TRUE(UiInput::Drag("Canvas/List/Content/Line", {0, 4}));
  Frame();
  EXPECT_EQ(lineClicks, 1);
  EXPECT_FLOAT_EQ(Y(), 50.0f);
}

TEST_F(UiScrollRectTest, ContentStopsWithTheDragUnlessInertiaIsOn) {
  EXPECT_FALSE(scroll->Inertia());
  ASSERT_TRUE(UiInput::Drag("Canvas/List", {0, 120}, 4));
  // The extra frames would reveal any movement that carries on after the release.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(Y(), 120.0f);

  scroll->SetInertia(true);
  ASSERT_TRUE(UiInput::Drag("Canvas/List", {0, 120}, 4));
  // The position is read after four frames and again one frame later; growth between the two shows
  // the content coasting.
  for (int i = 0; i < 4; ++i) Frame();
  const float released = Y();
  Frame();
  const float coasting = Y();
  EXPECT_GT(coasting, released);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_LE(Y(), 700.0f);
  // After 600 frames the velocity must be exactly zero, not merely small.
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(UiScrollRectTest, PositionsSetByCodeAreKeptWithinTheEnds) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 700 units of travel.
  EXPECT_FLOAT_EQ(Y(), 350.0f);
  // Setting the position directly can pass the end; the next frame brings 900 back to 700.
  content->SetAnchoredPosition({0, 900});
  Frame();
  EXPECT_FLOAT_EQ(Y(), 700.0f);
  // Without vertical scrolling the content stays where code puts it.
  scroll->SetVertical(false);
  content->SetAnchoredPosition({0, 900});
  Frame();
  EXPECT_FLOAT_EQ(Y(), 900.0f);
}

TEST_F(UiScrollRectTest, ContentSmallerThanTheViewStaysAtItsPivot) {
  // Content of 200 in a view of 300 has no travel, so the drag changes nothing.
  content->SetSizeDelta({0, 200});
  ASSERT_TRUE(UiInput::Drag("Canvas/List", {0, 80}));
  Frame();
  EXPECT_FLOAT_EQ(Y(), 0.0f);
}

}  // namespace
}  // namespace ui_test
