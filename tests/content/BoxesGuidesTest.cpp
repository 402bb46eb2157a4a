#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "core/tables/LocalizationLabels.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/GuideController.h"
#include "core/ui/MessageBoxController.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using platform::GameObject;
using platform::ui::Text;

std::string LabelAt(const platform::Engine& engine, std::string_view path) {
  GameObject* object = engine.Find(path);
  const Text* text = object == nullptr ? nullptr : object->GetComponent<Text>();
  return text == nullptr ? "(no label at " + std::string(path) + ")" : text->GetText();
}

using BoxTemplateTest = ContentTest;

// The OK/Cancel box as the scenes use it: texts from the message table, each button runs its handler
// and closes the box, and a reused box runs only its latest handlers.
TEST_F(BoxTemplateTest, TheOkCancelBoxShowsItsTextsAndEachButtonRunsItsHandler) {
  GameObject* box = PlaceUnderCanvas("commonui", "MsgBoxOKCancel");
  ASSERT_NE(box, nullptr);
  auto* controller = box->GetComponent<MessageBoxController>();
  ASSERT_NE(controller, nullptr);
  int quits = 0;
  int reloads = 0;
  int cancels = 0;

  controller->OnMessageBox(1, [&] { ++quits; });
  Frame();
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(LabelAt(engine, "Canvas/MsgBoxOKCancel/Panel/Message"), texts->GetMessageLocalization(1));
  EXPECT_FALSE(texts->GetMessageLocalization(1).empty());
  EXPECT_EQ(LabelAt(engine, "Canvas/MsgBoxOKCancel/Panel/Ok/Text"),
            texts->GetMessageLocalization(MessageBoxController::kOkRow));
  EXPECT_EQ(LabelAt(engine, "Canvas/MsgBoxOKCancel/Panel/Cancel/Text"),
            texts->GetMessageLocalization(MessageBoxController::kCancelRow));

  controller->OnMessageBox(
      2, 1, 1, [&] { ++reloads; }, [&] { ++cancels; });
  Frame();
  Click("Canvas/MsgBoxOKCancel/Panel/Ok");
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(box->ActiveSelf());

  controller->OnMessageBox(
      2, 1, 1, [&] { ++reloads; }, [&] { ++cancels; });
  Frame();
  Click("Canvas/MsgBoxOKCancel/Panel/Cancel");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(box->ActiveSelf());
}

// The error box shows its text and its OK button closes it; shown again by the next call.
TEST_F(BoxTemplateTest, TheErrorBoxClosesOnOkAndOpensAgainOnTheNextCall) {
  GameObject* box = PlaceUnderCanvas("commonui", "ErrorMsgBox");
  ASSERT_NE(box, nullptr);
  auto* controller = box->GetComponent<ErrorBoxController>();
  ASSERT_NE(controller, nullptr);

  controller->OnOKBox(2);
  Frame();
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(LabelAt(engine, "Canvas/ErrorMsgBox/Panel/Message"), texts->GetMessageLocalization(2));
  Click("Canvas/ErrorMsgBox/Panel/Ok");
  EXPECT_FALSE(box->ActiveSelf());

  controller->OnErrorBox(ErrorCode::UNKNOWN_ERR);
  Frame();
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_FALSE(LabelAt(engine, "Canvas/ErrorMsgBox/Panel/Message").empty());
}

// Every text a common box or form is laid out with is a UI text row (the layout shows its English) that
// the label takes in each offered language; the other labels start empty and are filled by the code.
TEST_F(BoxTemplateTest, EveryAuthoredLabelIsATranslatedRow) {
  for (const char* name : {"MsgBoxOKCancel", "ErrorMsgBox", "LocalLogin", "LocalRegister"}) {
    SCOPED_TRACE(name);
    for (eLanguage language : {eLanguage::English, eLanguage::Vietnamese, eLanguage::Thai}) {
      texts->SetLanguage(language);
      GameObject* copy = Place("commonui", name);
      ASSERT_NE(copy, nullptr);
      std::vector<std::pair<Text*, std::string>> authored;
      for (Text* label : copy->GetComponentsInChildren<Text>(true))
        authored.emplace_back(label, label->GetText());
      copy->SetActive(true);
      Frame();
      for (const auto& [label, layout] : authored) {
        const std::string& object = label->GetGameObject().Name();
        const auto* row = label->GetGameObject().GetComponent<UITextLocalizationController>();
        if (row == nullptr) {
          EXPECT_EQ(layout, "") << object << " shows its layout's text in every language";
          continue;
        }
        texts->SetLanguage(eLanguage::English);
        EXPECT_EQ(texts->Text(LocalizationTable::UIText, row->_localIndex), layout) << object;
        texts->SetLanguage(language);
        const std::string& shown = texts->Text(LocalizationTable::UIText, row->_localIndex);
        EXPECT_FALSE(shown.empty()) << object << " row " << row->_localIndex;
        EXPECT_EQ(label->GetText(), shown) << object;
        if (language == eLanguage::Thai) {
          EXPECT_NE(shown, layout) << object << ": Thai shows the English";
        }
      }
      engine.Destroy(copy);
      Frame();
    }
  }
  texts->SetLanguage(eLanguage::English);
}

// The busy indicator is saved hidden; shown, it covers the screen and takes the touches meant for what
// lies below.
TEST_F(BoxTemplateTest, TheIndicatorIsSavedHiddenAndBlocksTouchesWhileShown) {
  GameObject* box = PlaceUnderCanvas("commonui", "ErrorMsgBox");
  GameObject* indicator = PlaceUnderCanvas("indicator", "Indicator");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(indicator, nullptr);
  EXPECT_FALSE(indicator->ActiveSelf());
  const auto* ring =
      indicator->GetTransform().Find("Busy")->GetGameObject().GetComponent<platform::ui::Image>();
  ASSERT_NE(ring, nullptr);
  EXPECT_NE(ring->Sprite(), nullptr);

  box->GetComponent<ErrorBoxController>()->OnOKBox(1);
  indicator->SetActive(true);
  Frame();
  Click("Canvas/ErrorMsgBox/Panel/Ok");
  EXPECT_TRUE(box->ActiveSelf());

  indicator->SetActive(false);
  Frame();
  Click("Canvas/ErrorMsgBox/Panel/Ok");
  EXPECT_FALSE(box->ActiveSelf());
}

class GuideTemplateTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

// Each guide pages through its pages with its own buttons, wrapping at both ends, closes with a click
// and reopens at its first page.
TEST_P(GuideTemplateTest, ItsButtonsPageWrapAroundAndCloseWithAClick) {
  const std::string name = GetParam();
  const std::string panel = "Canvas/" + name + "/Panel/";
  GameObject* guide = PlaceUnderCanvas("guide", name);
  ASSERT_NE(guide, nullptr);
  auto* pager = guide->GetComponent<GuideController>();
  ASSERT_NE(pager, nullptr);
  const auto pages = static_cast<int32_t>(pager->_explanations.size());
  ASSERT_GE(pages, 1);
  Frame();
  auto shown = [&] {
    std::vector<int32_t> active;
    for (int32_t i = 0; i < pages; ++i) {
      if (pager->_explanations[static_cast<std::size_t>(i)]->ActiveSelf()) active.push_back(i);
    }
    return active;
  };
  EXPECT_THAT(shown(), ::testing::ElementsAre(0));

  Click(panel + "Next");
  EXPECT_THAT(shown(), ::testing::ElementsAre(pages > 1 ? 1 : 0));
  Click(panel + "Previous");
  Click(panel + "Previous");
  EXPECT_THAT(shown(), ::testing::ElementsAre(pages - 1));

  Click(panel + "Close");
  EXPECT_FALSE(guide->ActiveSelf());
  EXPECT_THAT(audio->PlayingClips(), ::testing::Contains("Click"));
  guide->SetActive(true);
  Frame();
  EXPECT_THAT(shown(), ::testing::ElementsAre(0));
}

INSTANTIATE_TEST_SUITE_P(EveryGuide, GuideTemplateTest,
                         ::testing::Values("MainPageGuide", "PayoutPageGuide", "MailPageGuide",
                                           "ShopPageGuide", "PaddockPageGuide", "BettingPageGuide"),
                         [](const auto& test) { return std::string(test.param); });

// A page's label shows its row of the guide table once the page is first shown.
TEST_F(ContentTest, AGuidePageShowsItsRowOfTheGuideTable) {
  GameObject* guide = PlaceUnderCanvas("guide", "MainPageGuide");
  ASSERT_NE(guide, nullptr);
  Frame();
  const std::string shown = LabelAt(engine, "Canvas/MainPageGuide/Panel/Pages/Page1/Text");
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, texts->Text(LocalizationTable::Guide, 1));
}

}  // namespace
}  // namespace content_test
