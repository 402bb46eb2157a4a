/*
 * Drives a three-option dropdown by code and by injected clicks, and checks its value, caption,
 * open list and change event against each other. The fixture's listener appends each reported
 * value to values, so a test sees both how often the event fired and with what. Clicks are queued
 * by path and take effect at the next Frame(), while calls on the dropdown act at once. The open
 * list is found under the canvas as "Dropdown List", with its items numbered from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

class UiDropdownTest : public UiTest {
 protected:
  UiDropdownTest() {
    // Placed far to the lower left, away from the dropdown, so that a tap on it counts as a tap
    // outside the list.
    beneath = Make<Button>(canvasObject, "Beneath", {-500, -300});
    beneath->OnClick().AddListener([this] { ++beneathClicks; });
    dropdown = Make<Dropdown>(canvasObject, "Language", {0, 100}, {200, 40});
    caption = Box(&dropdown->GetGameObject(), "Caption", {0, 0}, {200, 40})->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"English", "Vietnamese", "Thai"});
    // Added after the options, so whatever the setup itself might fire does not show up in values.
    dropdown->OnValueChanged().AddListener([this](std::int32_t value) { values.push_back(value); });
  }

  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  Button* beneath = nullptr;
  int beneathClicks = 0;
  std::vector<std::int32_t> values;
};

TEST_F(UiDropdownTest, CodeChangesFireOncePerRealChange) {
  EXPECT_EQ(caption->GetText(), "English");
  // The value starts at 0, so only the first of these calls changes it, and values ends with a
  // single 2.
  dropdown->SetValue(2);
  dropdown->SetValue(2);
  dropdown->SetValue(9);  // clamped to the last option, which it already is
  EXPECT_EQ(values, std::vector<std::int32_t>{2});
  EXPECT_EQ(caption->GetText(), "Thai");

  // The silent setter still updates the caption; values must not grow.
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "English");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
  EXPECT_EQ(values, std::vector<std::int32_t>{2});
}

TEST_F(UiDropdownTest, ChoosingFromTheListFiresOnceAndCloses) {
  ASSERT_TRUE(UiInput::Click("Canvas/Language"));
  // The list has to be open before the next click, because its items are looked up by path and a
  // missing path is refused.
  Frame();
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_TRUE(UiInput::Click("Canvas/Dropdown List/Item 1"));
  Frame();
  EXPECT_EQ(values, std::vector<std::int32_t>{1});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(caption->GetText(), "Vietnamese");

  // The option already chosen: the list closes, nothing fires.
  ASSERT_TRUE(UiInput::Click("Canvas/Language"));
  Frame();
  ASSERT_TRUE(UiInput::Click("Canvas/Dropdown List/Item 1"));
  Frame();
  EXPECT_EQ(values, std::vector<std::int32_t>{1});
  EXPECT_FALSE(dropdown->IsExpanded());
}

// The open list uses up the tap: the button under it gets no click and the value stays as it was.
TEST_F(UiDropdownTest, ATapBesideTheOpenListOnlyClosesIt) {
  dropdown->Show();
  ASSERT_TRUE(UiInput::Click("Canvas/Beneath"));
  Frame();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(beneathClicks, 0);
  EXPECT_TRUE(values.empty());
}

TEST_F(UiDropdownTest, TheListShowsTheCurrentOptionsBelowTheDropdown) {
  dropdown->Show();
  // The options change while the list is open, and the list has to follow: three items become two,
  // and item 1 goes from "Vietnamese" to "B".
  dropdown->ClearOptions();
  dropdown->AddOptions({"A", "B"});
  GameObject* list = dropdown->List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(engine.Find("Canvas/Dropdown List/Item 1") != nullptr);
  EXPECT_EQ(engine.Find("Canvas/Dropdown List/Item 2"), nullptr) << "items past the options are hidden";
  GameObject* second = engine.Find("Canvas/Dropdown List/Item 1");
  EXPECT_EQ(second->GetComponentInChildren<Text>()->GetText(), "B");
  const Rect dropdownRect = dropdown->GetRectTransform().WorldRect();
  const Rect itemRect = RectTransform::Of(*second).WorldRect();
  EXPECT_FLOAT_EQ(itemRect.x, dropdownRect.x);
  // A rect's y is its bottom edge, so y + height is the top. The dropdown is 40 high with its
  // bottom at 440, so item 1 must start at 440 - 40 = 400, which leaves one dropdown height for
  // item 0 above it.
  EXPECT_FLOAT_EQ(itemRect.y + itemRect.height, dropdownRect.y - dropdownRect.height);
  dropdown->GetGameObject().SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded()) << "a hidden dropdown closes its list";
}

// Items without a template stay legible: their text is not the colour of their background.
TEST_F(UiDropdownTest, PlainItemsShowTheirTextUnlikeTheirBackground) {
  dropdown->Show();
  GameObject* item = engine.Find("Canvas/Dropdown List/Item 0");
  ASSERT_NE(item, nullptr);
  const Text* label = item->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "English");
  EXPECT_NE(label->GetColor(), item->GetComponent<Image>()->GetColor());
}

TEST_F(UiDropdownTest, ItemsCopyTheTemplateAndOnlyTheChosenOneIsMarked) {
  const platform::Color background{0.1f, 0.2f, 0.3f, 1.0f};
  const platform::Color ink{0.9f, 0.9f, 0.8f, 1.0f};
  GameObject* model = Box(&dropdown->GetGameObject(), "Template", {0, 0}, {10, 10});
  model->AddComponent<Image>()->SetColor(background);
  Box(model, "Label", {0, 0}, {10, 10})->AddComponent<Text>()->SetColor(ink);
  Box(model, "Mark", {0, 0}, {4, 4})->AddComponent<Image>();
  // The template is inactive when handed over, yet the items made from it must be active, or
  // engine.Find would not see them below.
  model->SetActive(false);
  dropdown->SetItemTemplate(model);
  // Set before the list opens, so the mark has to be right on item 1 from the start.
  dropdown->SetValueWithoutNotify(1);

  ASSERT_TRUE(UiInput::Click("Canvas/Language"));
  Frame();
  ASSERT_TRUE(dropdown->IsExpanded());
  // Whether item i shows its mark (a hidden mark is not found by path from the engine).
  const auto marked = [this](int i) {
    const GameObject* item = engine.Find("Canvas/Dropdown List/Item " + std::to_string(i));
    const platform::Transform* mark = item != nullptr ? item->GetTransform().Find("Mark") : nullptr;
    // A missing item or mark counts as unmarked, so false alone does not prove that the item
    // exists; the loop below asserts that separately.
    return mark != nullptr && mark->GetGameObject().ActiveInHierarchy();
  };
  const char* names[] = {"English", "Vietnamese", "Thai"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const GameObject* item = engine.Find("Canvas/Dropdown List/Item " + std::to_string(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponent<Image>()->GetColor(), background);
    const Text* label = item->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(label->GetText(), names[i]);
    EXPECT_EQ(label->GetColor(), ink);
    EXPECT_EQ(marked(i), i == 1);
  }
  EXPECT_FALSE(model->ActiveSelf()) << "the template itself stays hidden";

  // A change while the list is open moves the mark; a click on an item still chooses it.
  dropdown->SetValueWithoutNotify(2);
  // No Frame() lies between the change and these checks: the mark must have moved by the time it
  // is looked up.
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(2));
  ASSERT_TRUE(UiInput::Click("Canvas/Dropdown List/Item 0"));
  Frame();
  // Only the click is recorded; the silent changes to 1 and 2 left values empty.
  EXPECT_EQ(values, std::vector<std::int32_t>{0});
  EXPECT_EQ(caption->GetText(), "English");
}

}  // namespace
}  // namespace ui_test
