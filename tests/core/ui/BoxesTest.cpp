/*
 * Drives the message box, the error box and the toggle helper by clicking canvas paths, on top of
 * the engine and text tables of CoreUiTest. The two box fixtures build a detached template, wire
 * its fields by name and copy it under the canvas; the tests then act on the copy. A call on a box
 * sets its texts and shows it, and a click on one of its buttons hides it again. The message box
 * also takes handlers, and these last only until the next call.
 */
#include <memory>
#include <string>

#include "core/ui/ErrorBoxController.h"
#include "core/ui/MessageBoxController.h"
#include "core/ui/ToggleObjectController.h"
#include "tests/core/ui/CoreUiFixture.h"

namespace core_ui_test {
namespace {

// The "MsgBoxOKCancel" template as content builds it, copied under the canvas. The template's OK button
// also carries a wired call of its own, which the box must leave alone.
class MessageBoxTest : public CoreUiTest {
 protected:
  MessageBoxTest() {
    auto root = std::make_unique<GameObject>("MsgBoxOKCancel");
    RectTransform::Of(*root).SetSizeDelta({640, 360});
    root->AddComponent<Image>();
    auto* controller = root->AddComponent<MessageBoxController>();
    Text* contents = Label(*root, "Message");
    Button* ok = MakeButton(*root, "Ok", {-150, -120});
    Button* cancel = MakeButton(*root, "Cancel", {150, -120});
    Text* okText = Label(ok->GetGameObject(), "Text");
    Text* cancelText = Label(cancel->GetGameObject(), "Text");
    Text* wiredMark = Label(*root, "WiredMark");
    // The call targets the template's own mark, but the tests read the mark of the copy. It can
    // only read "wired" there if copying redirects the call to the matching object in the copy.
    EXPECT_TRUE(UiEvents().Wire(
        *ok, "onClick",
        PersistentCall{&wiredMark->GetGameObject(), "Text", "SetText", std::string("wired")}));
    Wire(*controller, "_contentsText", contents);
    Wire(*controller, "_OKText", okText);
    Wire(*controller, "_okButton", ok);
    Wire(*controller, "_CancelText", cancelText);
    Wire(*controller, "_cancelButton", cancel);

    GameObject* copy = Place(*root);
    // The template is destroyed when this constructor ends, so the box and its labels are looked
    // up again in the copy. Keeping the pointers used for wiring would leave them dangling.
    box = copy->GetComponent<MessageBoxController>();
    message = engine.Find("Canvas/MsgBoxOKCancel/Message")->GetComponent<Text>();
    okLabel = engine.Find("Canvas/MsgBoxOKCancel/Ok/Text")->GetComponent<Text>();
    cancelLabel = engine.Find("Canvas/MsgBoxOKCancel/Cancel/Text")->GetComponent<Text>();
    mark = engine.Find("Canvas/MsgBoxOKCancel/WiredMark")->GetComponent<Text>();
    copy->SetActive(false);  // a box waits hidden for its first call
  }

  bool Shown() const { return box->GetGameObject().ActiveSelf(); }

  MessageBoxController* box = nullptr;
  Text* message = nullptr;
  Text* okLabel = nullptr;
  Text* cancelLabel = nullptr;
  Text* mark = nullptr;
};

TEST_F(MessageBoxTest, EachCallReplacesTheHandlersOfThePreviousOne) {
  int quits = 0;
  int reloads = 0;
  // Two calls with no click between them: the second must drop the first handler, or one click on
  // OK would run both and quits would become 1.
  box->OnMessageBox(1, [&] { ++quits; });
  box->OnMessageBox(2, [&] { ++reloads; });
  EXPECT_TRUE(Shown());
  Click("Canvas/MsgBoxOKCancel/Ok");
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(mark->GetText(), "wired") << "the template's own call stays";

  // This form takes the rows of the message, the OK label and the Cancel label, then the OK and
  // Cancel handlers.
  int firstOk = 0, firstCancel = 0, secondOk = 0, secondCancel = 0;
  box->OnMessageBox(
      3, 4, 5, [&] { ++firstOk; }, [&] { ++firstCancel; });
  box->OnMessageBox(
      6, 11, 12, [&] { ++secondOk; }, [&] { ++secondCancel; });
  Click("Canvas/MsgBoxOKCancel/Cancel");
  // Counters only go up, so a sum of 0 proves that each of the three is 0.
  EXPECT_EQ(firstOk + firstCancel + secondOk, 0);
  EXPECT_EQ(secondCancel, 1);
  EXPECT_FALSE(Shown());

  // Reused once more with one handler: OK runs it once, and nothing of the earlier calls.
  box->OnMessageBox(7, [&] { ++quits; });
  Click("Canvas/MsgBoxOKCancel/Ok");
  // The first quit handler was replaced before it ran, so this click brings the count from 0 to 1.
  // The other totals must stay as they were.
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(secondOk + secondCancel, 1);
}

TEST_F(MessageBoxTest, WithOneHandlerCancelOnlyHides) {
  int runs = 0;
  box->OnMessageBox(1, [&] { ++runs; });
  Click("Canvas/MsgBoxOKCancel/Cancel");
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(Shown());
}

TEST_F(MessageBoxTest, TheHandlerRunsBeforeTheBoxHides) {
  bool shownDuringHandler = false;
  // The handler records whether the box is still active at the moment it runs. Hiding first would
  // make this false.
  box->OnMessageBox(1, [&] { shownDuringHandler = Shown(); });
  Click("Canvas/MsgBoxOKCancel/Ok");
  EXPECT_TRUE(shownDuringHandler);
  EXPECT_FALSE(Shown());
}

TEST_F(MessageBoxTest, LabelsShowMessageRowsWithTheFontRule) {
  box->OnMessageBox(2, [] {});
  EXPECT_EQ(message->GetText(), "Message 2");
  // The one-handler call names no label rows. "OK" and "Cancel" are the texts of rows 11 and 12 in
  // the fixture's message table.
  EXPECT_EQ(okLabel->GetText(), "OK");
  EXPECT_EQ(cancelLabel->GetText(), "Cancel");
  // English text uses no font of its own, so the label's font stays null; Vietnamese text must get
  // the fixture's font on all three labels.
  EXPECT_EQ(okLabel->GetFont(), nullptr);

  UseVietnamese();
  box->OnMessageBox(
      3, 4, 5, [] {}, [] {});
  EXPECT_EQ(message->GetText(), "Tin 3");
  EXPECT_EQ(okLabel->GetText(), "Tin 4");
  EXPECT_EQ(cancelLabel->GetText(), "Tin 5");
  for (const Text* label : {message, okLabel, cancelLabel}) EXPECT_EQ(label->GetFont(), vietnameseFont);
}

// The "ErrorMsgBox" template: a message label and an OK button wired to close the box.
class ErrorBoxTest : public CoreUiTest {
 protected:
  ErrorBoxTest() {
    auto root = std::make_unique<GameObject>("ErrorMsgBox");
    RectTransform::Of(*root).SetSizeDelta({640, 360});
    root->AddComponent<Image>();
    auto* controller = root->AddComponent<ErrorBoxController>();
    Wire(*controller, "_contentsText", Label(*root, "Message"));
    // The click is wired by name to the template's controller, and closing works in the tests only
    // because the copy's button calls the copy's controller.
    WireClick(*MakeButton(*root, "Ok", {0, -120}), *root, "ErrorBoxController", "OnClose");
    box = Place(*root)->GetComponent<ErrorBoxController>();
    message = engine.Find("Canvas/ErrorMsgBox/Message")->GetComponent<Text>();
    box->GetGameObject().SetActive(false);
  }

  bool Shown() const { return box->GetGameObject().ActiveSelf(); }

  ErrorBoxController* box = nullptr;
  Text* message = nullptr;
};

TEST_F(ErrorBoxTest, ShowsTheErrorRowOfTheCodeAndTheGenericTextForOthers) {
  struct Case {
    ErrorCode code;
    const char* text;
  };
  // Codes look up rows by position. Code 101 finds row 101, while WAIT_MORE finds a row with an
  // empty text and 999 lies past the last row, 307. These, and codes with no row at all, fall back
  // to the text of row 4, "Unknown error.".
  const Case cases[] = {
      {ErrorCode::NOT_ENOUGH_GOLD, "Not enough gold."},
      {ErrorCode::FRIEND_NOT_FOUND, "Friend not found."},
      {ErrorCode::WAIT_MORE, "Unknown error."},         // a row without a text
      {static_cast<ErrorCode>(999), "Unknown error."},  // a code the game does not know
      {ErrorCode::OK, "Unknown error."},                // no row 0
      {ErrorCode::None, "Unknown error."},
  };
  for (const Case& c : cases) {
    box->OnErrorBox(c.code);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(message->GetText(), c.text) << static_cast<int>(c.code);
    // Closing the box after each case matters: otherwise the next check that it is shown would
    // pass even if the call had not shown it.
    Click("Canvas/ErrorMsgBox/Ok");
    EXPECT_FALSE(Shown());
  }
}

TEST_F(ErrorBoxTest, NoticesAndWebAccountErrors) {
  box->OnOKBox(3);
  EXPECT_EQ(message->GetText(), "Message 3");
  // Web account codes have a table of their own with two rows. Code 77 is past its end and gives
  // the generic text.
  box->OnVelkoErrorBox(2);
  EXPECT_EQ(message->GetText(), "Account exists.");
  box->OnVelkoErrorBox(77);
  EXPECT_EQ(message->GetText(), "Unknown error.");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(message->GetFont(), nullptr);

  // Content can call it by name, with the code as a number; the font rule applies.
  UseVietnamese();
  // The registry accepts a plain 32-bit number where the method takes an ErrorCode.
  ASSERT_TRUE(platform::Types().Invoke(*box, "OnErrorBox", std::int32_t{101}));
  EXPECT_EQ(message->GetText(), "VI Not enough gold.");
  EXPECT_EQ(message->GetFont(), vietnameseFont);
}

TEST_F(CoreUiTest, ToggleObjectShowsItsObjectOppositeToTheToggle) {
  GameObject* tab = Box(*canvas, "Tab", {-300, 0}, {120, 50});
  tab->AddComponent<Image>();
  auto* toggle = tab->AddComponent<Toggle>();
  GameObject* panel = Box(*canvas, "Panel", {300, 0}, {200, 200});
  // The controller sits on the very panel it hides, so the second click must still reach it while
  // its object is inactive.
  panel->AddComponent<ToggleObjectController>();
  ASSERT_TRUE(UiEvents().Wire(*toggle, "onValueChanged",
                              PersistentCall{panel, "ToggleObjectController", "SetOppositeActive", {}}));

  Click("Canvas/Tab");
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FALSE(panel->ActiveSelf());
  // Only hiding the panel plays a sound. The list still has one entry after the second click,
  // which shows the panel again.
  EXPECT_EQ(sounds, std::vector<UiEffect>{UiEffect::PageChange});

  Click("Canvas/Tab");
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(sounds.size(), 1u) << "showing plays nothing";
}

}  // namespace
}  // namespace core_ui_test
