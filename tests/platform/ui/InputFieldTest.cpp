/*
 * Checks how a text field gains and loses focus, takes typed text, limits and masks it, and
 * reports edits. The fixture gives the field a label for its text and a placeholder, and collects
 * value changes and finished edits in two separate lists. Clicks, typing and key presses are
 * queued and handled in order by the next Frame(). Calls on the field, such as SetText or
 * SetContentType, show their result at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

class UiInputFieldTest : public UiTest {
 protected:
  UiInputFieldTest() {
    field = Make<InputField>(canvasObject, "Field", {0, 0}, {300, 40});
    label = Box(&field->GetGameObject(), "Label", {0, 0}, {300, 40})->AddComponent<Text>();
    placeholder = Box(&field->GetGameObject(), "Placeholder", {0, 0}, {300, 40})->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->OnValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
    field->OnEndEdit().AddListener([this](const std::string& text) { ended.push_back(text); });
    Make<Button>(canvasObject, "Elsewhere", {0, 200});
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, TypingGoesToTheFocusedFieldOnly) {
  // Typing without a focused field is accepted by the injector but reaches no widget, so the text
  // is dropped when the frame runs.
  ASSERT_TRUE(UiInput::Type("lost"));
  Frame();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(placeholder->Enabled());

  // Both inputs are queued for one frame. The click has to come first, because it gives the field
  // the focus that the typing needs.
  ASSERT_TRUE(UiInput::Click("Canvas/Field"));
  ASSERT_TRUE(UiInput::Type("Rider"));
  Frame();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "Rider");
  EXPECT_EQ(label->GetText(), "Rider");
  EXPECT_FALSE(placeholder->Enabled());
  // One typed string gives one change event with the whole text, not one for each letter.
  EXPECT_EQ(changes, std::vector<std::string>{"Rider"});

  ASSERT_TRUE(UiInput::PressKey(KeyCode::Backspace));
  Frame();
  EXPECT_EQ(field->GetText(), "Ride");
  // Pressing another widget takes the focus away, which ends the edit and reports the final text.
  ASSERT_TRUE(UiInput::Click("Canvas/Elsewhere"));
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ride"});
}

TEST_F(UiInputFieldTest, PasswordTextNeverReachesTheDisplayedString) {
  field->SetContentType(InputField::ContentType::Password);
  field->ActivateInputField();
  ASSERT_TRUE(UiInput::Type("s3cr\xC3\xA9t"));  // one accented letter: two bytes, one character
  Frame();
  EXPECT_EQ(field->GetText(), "s3cr\xC3\xA9t");
  // The mask counts characters, not bytes: the seven bytes make six characters, so six asterisks
  // appear.
  EXPECT_EQ(field->DisplayedText(), "******");
  EXPECT_EQ(label->GetText(), "******");
  // Changing the content type redraws the label right away from the stored text, which masking
  // never altered.
  field->SetContentType(InputField::ContentType::Standard);
  EXPECT_EQ(label->GetText(), "s3cr\xC3\xA9t");
}

TEST_F(UiInputFieldTest, CharacterLimitCountsUtf16UnitsAndKeepsPairsWhole) {
  field->SetCharacterLimit(4);
  field->ActivateInputField();
  ASSERT_TRUE(UiInput::Type("ab\xF0\x9F\x90\x8E"));  // a horse: two UTF-16 units
  // The two letters and the pair already use all 4 units, so nothing of this second string fits.
  ASSERT_TRUE(UiInput::Type("cd"));
  Frame();
  EXPECT_EQ(field->GetText(), "ab\xF0\x9F\x90\x8E");
  // Lowering the limit trims the existing text at once. Three units would cut through the pair, so
  // the cut moves back to 2.
  field->SetCharacterLimit(3);
  EXPECT_EQ(field->GetText(), "ab") << "half a pair is dropped, never kept";
  // Text set by code loses its line break too, as this field holds a single line.
  field->SetText("x\ny");
  EXPECT_EQ(field->GetText(), "xy");
}

TEST_F(UiInputFieldTest, ReturnEndsTheEditing) {
  field->ActivateInputField();
  // The line break ends the edit in the middle of the string, and the letters after it are
  // discarded.
  ASSERT_TRUE(UiInput::Type("Nick\nlost"));
  Frame();
  EXPECT_EQ(field->GetText(), "Nick");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Nick"});
}

TEST_F(UiInputFieldTest, AFieldThatCannotBeUsedTakesNoFocus) {
  field->SetInteractable(false);
  // Both ways to focus are tried, by code and by click, and neither may work.
  field->ActivateInputField();
  ASSERT_TRUE(UiInput::Click("Canvas/Field"));
  ASSERT_TRUE(UiInput::Type("x"));
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(UiInputFieldTest, HidingTheFocusedFieldEndsTheEditing) {
  ASSERT_TRUE(UiInput::Click("Canvas/Field"));
  ASSERT_TRUE(UiInput::Type("abc"));
  Frame();
  // No frame follows: deactivating must drop the focus, clear the selection and report the edit
  // immediately.
  field->GetGameObject().SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ui.Selected(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});
}

}  // namespace
}  // namespace ui_test
