/*
 * Checks where pointer and key input ends up: which widget wins where several overlap, how
 * disabled, inactive and masked widgets behave, and at what point of the frame input is seen.
 * Input is queued through UiInput or directly on ui, and the next Frame() applies it before the
 * components' Update. A Click that returns true has only been queued at that widget's place;
 * whatever lies on top there receives it. Buttons made by Counted append their names to clicks,
 * which shows who was pressed and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

// Runs a check in Update, after the frame's input was processed.
class UpdateWatcher : public platform::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

class UiInputRoutingTest : public UiTest {
 protected:
  Button* Counted(GameObject* parent, const std::string& name, const glm::vec2& position = {0, 0}) {
    Button* button = Make<Button>(parent, name, position);
    // The name is captured by value because the listener runs long after the parameter it came
    // from is gone.
    button->OnClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  std::vector<std::string> clicks;
};

TEST_F(UiInputRoutingTest, ClickReachesTheTopMostWidget) {
  // Both buttons sit at the centre of the canvas, so the tap aimed at UnderPanel falls on Later as
  // well.
  GameObject* panel = Box(canvasObject, "Panel", {0, 0}, {300, 300});
  Counted(panel, "UnderPanel");
  Counted(canvasObject, "Later");
  ASSERT_TRUE(UiInput::Click("Canvas/Panel/UnderPanel"));
  EXPECT_TRUE(clicks.empty()) << "input waits for the next frame";
  Frame();
  // A later sibling is drawn over an earlier sibling's children.
  EXPECT_EQ(clicks, std::vector<std::string>{"Later"});

  // Popup is made last and covers the centre, where Later is. Ok sits 100 higher, so the second
  // tap reaches it; both taps are handled in one frame.
  GameObject* popup = Box(canvasObject, "Popup", {0, 0}, {400, 400});
  popup->AddComponent<Image>();
  Counted(popup, "Ok", {0, 100});
  ASSERT_TRUE(UiInput::Click("Canvas/Later"));
  ASSERT_TRUE(UiInput::Click("Canvas/Popup/Ok"));
  Frame();
  // The pop-up's backdrop takes the first tap: nothing beneath it is pressed.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Later", "Ok"}));
}

TEST_F(UiInputRoutingTest, HigherSortingOrderWinsOverCreationOrder) {
  GameObject* overlayObject = engine.CreateGameObject("Overlay");
  overlayObject->AddComponent<Canvas>()->SetSortingOrder(5);
  Counted(overlayObject, "Top");
  Counted(canvasObject, "Bottom");  // made later, on the lower canvas
  ASSERT_TRUE(UiInput::Click("Canvas/Bottom"));
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
}

TEST_F(UiInputRoutingTest, DisabledAndInactiveWidgetsReceiveNothing) {
  Counted(canvasObject, "Beneath");
  Button* covering = Counted(canvasObject, "NotInteractable");
  covering->SetInteractable(false);
  ASSERT_TRUE(UiInput::Click("Canvas/NotInteractable"));
  Frame();
  EXPECT_TRUE(clicks.empty()) << "a button that cannot be used still covers what lies beneath";

  // An inactive widget can no longer be clicked by path: the call is refused with an error, not
  // silently dropped.
  covering->GetGameObject().SetActive(false);
  Status refused = UiInput::Click("Canvas/NotInteractable");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Error().find("not active"), std::string::npos);
  ASSERT_TRUE(UiInput::Click("Canvas/Beneath"));
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Beneath"}) << "an inactive object covers nothing";

  // Made last, it lies over Beneath. The tap must neither press it nor fall through, since either
  // would add a second entry to clicks.
  Button* disabled = Counted(canvasObject, "Disabled");
  disabled->SetEnabled(false);
  ASSERT_TRUE(UiInput::Click("Canvas/Disabled"));
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Beneath"});
  // Pressing it from code is ignored too while the component is disabled.
  disabled->Press();
  EXPECT_EQ(clicks, std::vector<std::string>{"Beneath"});
}

TEST_F(UiInputRoutingTest, PressAndReleaseMustMeetOnOneWidget) {
  Counted(canvasObject, "Left", {-200, 0});
  Counted(canvasObject, "Right", {200, 0});
  // The canvas centre is at (640, 360), so 640 - 200 = 440 hits Left and 640 + 200 = 840 hits
  // Right. A press on one and a release on the other clicks neither.
  ui.QueuePointerDown({440, 360});
  ui.QueuePointerUp({840, 360});
  Frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputRoutingTest, MaskedPartsOfASubtreeCannotBePressed) {
  GameObject* viewport = Box(canvasObject, "Viewport", {0, 0}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  Counted(viewport, "Inside", {0, 0});
  // The viewport reaches only 50 above its centre, so a child 200 above it is masked. The click on
  // it is accepted into the queue but presses nothing.
  Counted(viewport, "Outside", {0, 200});
  ASSERT_TRUE(UiInput::Click("Canvas/Viewport/Outside"));
  ASSERT_TRUE(UiInput::Click("Canvas/Viewport/Inside"));
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Inside"});
}

TEST_F(UiInputRoutingTest, InputIsProcessedBeforeUpdateOfTheSameFrame) {
  Counted(canvasObject, "Ok");
  std::vector<std::size_t> seenInUpdate;
  canvasObject->AddComponent<UpdateWatcher>()->onUpdate = [&] { seenInUpdate.push_back(clicks.size()); };
  Frame();
  ASSERT_TRUE(UiInput::Click("Canvas/Ok"));
  Frame();
  // The first frame has no input and notes 0. In the second, the click has already been counted
  // when Update runs; were input handled after Update, this would be 0 again.
  EXPECT_EQ(seenInUpdate, (std::vector<std::size_t>{0, 1}));
}

TEST_F(UiInputRoutingTest, BackKeyIsHeldAndPressedForTheRightFrames) {
  std::vector<std::string> seen;
  canvasObject->AddComponent<UpdateWatcher>()->onUpdate = [&] {
    seen.push_back(std::string(Input::GetKey(KeyCode::Escape) ? "held" : "up") +
                   (Input::GetKeyDown(KeyCode::Escape) ? "+pressed" : ""));
  };
  ASSERT_TRUE(UiInput::PressBack());
  Frame();
  Frame();
  ASSERT_TRUE(UiInput::HoldKey(KeyCode::Escape, true));
  Frame();
  Frame();
  ASSERT_TRUE(UiInput::HoldKey(KeyCode::Escape, false));
  Frame();
  // PressBack holds the key for a single frame, then it is up. HoldKey keeps it down until
  // released, and only the first of its two held frames counts as pressed.
  EXPECT_EQ(seen, (std::vector<std::string>{"held+pressed", "up", "held+pressed", "held", "up"}));
}

TEST_F(UiInputRoutingTest, InjectingFailsClearlyWithoutATarget) {
  EXPECT_FALSE(UiInput::Click("Canvas/Missing"));
  // It has a rectangle but no canvas above it, so there is no place on screen to tap.
  engine.CreateGameObject("Loose")->AddComponent<RectTransform>();
  Status offCanvas = UiInput::Click("Loose");
  EXPECT_FALSE(offCanvas);
  EXPECT_NE(offCanvas.Error().find("no canvas"), std::string::npos);
  EXPECT_FALSE(UiInput::Drag("Canvas", {0, 10}, 0));
  // Refused calls must leave nothing in the queue, or a later frame would deliver it.
  EXPECT_FALSE(ui.HasQueuedInput());
}

}  // namespace
}  // namespace ui_test
