/*
 * Checks how anchors, pivot, anchored position and size delta resolve to a world rectangle in
 * pixels. The tests change a parent, a transform or the screen and then read WorldRect() or the
 * anchored position, with no frame in between. The screen is 1280 x 720, so a box at {0, 0} on the
 * canvas is centred at (640, 360). Expected rectangles are given as lower left corner, width and
 * height.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

// Compares field by field with a tolerance for float rounding, so a failure names the edge or size
// that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

using UiRectTransformTest = UiTest;

TEST_F(UiRectTransformTest, CanvasCoversTheScreenInPixels) {
  ExpectRect(canvas->GetRectTransform().WorldRect(), {0, 0, 1280, 720});
}

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect world;  // inside a 400 x 200 parent whose lower left corner is at (100, 50)
};

TEST_F(UiRectTransformTest, AnchorsResolveInTheParentRectangle) {
  // For the upper right corner, the anchor is the parent's corner (500, 250). The offset moves the
  // pivot to (490, 245), and taking off 40 x 20 gives (450, 225). Where anchors are apart,
  // sizeDelta is added to the span between them: 400 - 20 = 380 for the inset case.
  const AnchorCase cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
      {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
      {"lower left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {20, 10}, {40, 20}, {100, 50, 40, 20}},
      {"stretch all, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
      {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
      {"stretch left half, moved", {0, 0}, {0.5f, 1}, {0, 0}, {5, 0}, {0, 0}, {105, 50, 200, 200}},
  };
  GameObject* parent = Box(canvasObject, "Parent", {-340, -210}, {400, 200});  // lower left at (100, 50)
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own child, so no setting carries over from the case before.
    GameObject* child = parent->CreateChild(c.name);
    RectTransform& rect = RectTransform::Of(*child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rect.WorldRect(), c.world);
  }
}

TEST_F(UiRectTransformTest, ChildrenFollowTheParentsSizeAtOnce) {
  GameObject* parent = Box(canvasObject, "Parent", {0, 0}, {400, 200});
  GameObject* child = parent->CreateChild("Stretched");
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchors({0, 0}, {1, 1});
  // A zero delta with stretched anchors means exactly the parent's size.
  rect.SetSizeDelta({0, 0});
  GameObject* corner = child->CreateChild("Corner");
  RectTransform& cornerRect = RectTransform::Of(*corner);
  cornerRect.SetAnchors({1, 1}, {1, 1});
  cornerRect.SetSizeDelta({10, 10});

  // The new size has to pass through two levels, to the stretched child and then to the corner
  // anchored inside it.
  RectTransform::Of(*parent).SetSizeDelta({600, 300});

  EXPECT_FLOAT_EQ(rect.Width(), 600.0f);
  EXPECT_FLOAT_EQ(rect.Height(), 300.0f);
  // The grandchild's Transform was rewritten too: its world position is the new corner.
  EXPECT_FLOAT_EQ(corner->GetTransform().Position().x, 640.0f + 300.0f);
  EXPECT_FLOAT_EQ(corner->GetTransform().Position().y, 360.0f + 150.0f);
}

TEST_F(UiRectTransformTest, DirectTransformMovesBecomeTheAnchoredPosition) {
  GameObject* box = Box(canvasObject, "Box", {10, 20}, {50, 50});
  // The position is in world space. Measured from the anchor at (640, 360), it becomes (100, 30).
  box->GetTransform().SetPosition({640.0f + 100.0f, 360.0f + 30.0f, 0.0f});
  EXPECT_EQ(RectTransform::Of(*box).AnchoredPosition(), glm::vec2(100, 30));
  // A later layout change keeps the moved position.
  RectTransform::Of(*box).SetSizeDelta({60, 60});
  EXPECT_EQ(RectTransform::Of(*box).AnchoredPosition(), glm::vec2(100, 30));
  // The box grows around its central pivot at (740, 390), so the lower left corner is 30 less on
  // both axes.
  ExpectRect(RectTransform::Of(*box).WorldRect(), {710, 360, 60, 60});
}

TEST_F(UiRectTransformTest, ReparentingKeepsTheAnchoredLayout) {
  GameObject* left = Box(canvasObject, "Left", {-300, 0}, {200, 200});
  GameObject* right = Box(canvasObject, "Right", {300, 0}, {200, 200});
  GameObject* child = Box(left, "Child", {0, 0}, {20, 20});
  RectTransform::Of(*child).SetAnchors({0, 0}, {0, 0});
  // The anchored values are kept, not the world position, so the child jumps across to the new
  // parent.
  ASSERT_TRUE(child->GetTransform().SetParent(&right->GetTransform()));
  // Its pivot sits on the new parent's lower left corner.
  ExpectRect(RectTransform::Of(*child).WorldRect(), {830, 250, 20, 20});
}

TEST_F(UiRectTransformTest, TemplatesInstantiateIntoTheParentsRectangle) {
  // The template is built outside the engine and has no parent, so its anchors have nothing to
  // resolve against until the copy is placed.
  auto built = std::make_unique<GameObject>("Panel");
  RectTransform* rect = built->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({-40, 100});
  GameObject* parent = Box(canvasObject, "Parent", {0, 0}, {400, 200});

  GameObject* copy = engine.Instantiate(*built, &parent->GetTransform());
  ASSERT_NE(copy, nullptr);
  // The parent spans x 440 to 840 from y 260. The copy is 400 - 40 = 360 wide, centred at x 640,
  // and stands on the bottom edge.
  ExpectRect(RectTransform::Of(*copy).WorldRect(), {460, 260, 360, 100});
}

TEST_F(UiRectTransformTest, ScreenCanvasScalesTheReferenceLayout) {
  GameObject* box = Box(canvasObject, "Box", {0, 0}, {100, 50});
  ASSERT_TRUE(Screen::SetSize(2560, 1440));
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  // The canvas keeps its width in layout units, and the scale factor turns those into pixels.
  EXPECT_FLOAT_EQ(canvas->GetRectTransform().Width(), 1280.0f);
  // The box doubles to 200 x 100 around the new screen centre (1280, 720).
  ExpectRect(RectTransform::Of(*box).WorldRect(), {1180, 670, 200, 100});

  // Matching the height of a wider screen: the canvas keeps 720 units of height.
  ASSERT_TRUE(Screen::SetSize(1920, 720));
  // At 1 the height alone sets the scale: 720 / 720 = 1, so the extra width becomes extra layout
  // units.
  canvas->SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(canvas->GetRectTransform().Width(), 1920.0f);
  // A screen size of zero is refused.
  EXPECT_FALSE(Screen::SetSize(0, 720));
}

}  // namespace
}  // namespace ui_test
