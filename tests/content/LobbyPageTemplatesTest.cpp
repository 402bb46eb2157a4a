/*
 * Places the main, mail, payout and top bar templates of the "lobbyui" bundle and holds the
 * references in their components against the hierarchy of the copy. Each test gets its copy from
 * the fixture, takes the page's component from the root and compares its fields with what a search
 * of the children finds. The mail and payout pages go through one shared template function,
 * because their components use the same field names for the list, the toggles and the buttons.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/ui/AScrollController.h"
#include "lobby/MailLineSubscriber.h"
#include "lobby/MailPageSubscriber.h"
#include "lobby/MainPageSubscriber.h"
#include "lobby/PayoutLineSubscriber.h"
#include "lobby/PayoutPageSubscriber.h"
#include "lobby/StadiumSubscriber.h"
#include "lobby/TopbarSubscriber.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using platform::GameObject;

using LobbyTemplateTest = ContentTest;

// One entry and one picture per stadium of the table, each entry with its own controls.
TEST_F(LobbyTemplateTest, TheMainPageHoldsThreeStadiumEntriesWithTheirPictures) {
  GameObject* page = PlaceUnderCanvas("lobbyui", "MainPage");
  ASSERT_NE(page, nullptr);
  const auto* main = page->GetComponent<MainPageSubscriber>();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->_statidumTextures.size(), 3u);
  for (const auto& picture : main->_statidumTextures) EXPECT_NE(picture, nullptr);
  ASSERT_NE(main->_contentRectTrans.Get(), nullptr);

  const std::vector<StadiumSubscriber*> entries = page->GetComponentsInChildren<StadiumSubscriber>(true);
  ASSERT_EQ(entries.size(), 3u);
  for (const StadiumSubscriber* entry : entries) {
    // Entries and controls are checked by ancestry, so an entry outside the page's scroll content,
    // or one holding another entry's button or time text, fails even though its fields are set.
    EXPECT_TRUE(entry->GetTransform().IsChildOf(main->_contentRectTrans->GetTransform())) << entry->Name();
    EXPECT_TRUE(entry->_enterButton->GetTransform().IsChildOf(entry->GetTransform()));
    EXPECT_TRUE(entry->_remainTimeText->GetTransform().IsChildOf(entry->GetTransform()));
    EXPECT_FALSE(entry->_enterButton->Interactable());  // until a state says the stadium takes bets
  }
  // This compares the label objects and not their words, so it fails when the first two entries
  // share one text.
  EXPECT_NE(entries[0]->_stadiumNameText.Get(), entries[1]->_stadiumNameText.Get());
}

// Page must have _scrollCtrl, _allToggle, _receiveButton and _receiveAllButton, and Line must have
// _removeToggle. A failed ASSERT in here returns from this function only, so the calling test
// still goes on to its next page.
template <typename Page, typename Line>
void ExpectAListOfPooledLines(GameObject& page, const Page& sub) {
  AScrollController* scroll = sub._scrollCtrl.Get();
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(scroll->Content(), nullptr);
  const std::vector<Line*> lines =
      scroll->Content()->GetGameObject().template GetComponentsInChildren<Line>(true);
  // The list shows the pool less two, so a pool of three is the least that shows a line.
  EXPECT_GE(lines.size(), 3u);
  // Equal counts mean that no line lies outside the scroll content: 4 lines in the content and 5
  // on the page would fail.
  EXPECT_EQ(lines.size(), page.template GetComponentsInChildren<Line>(true).size());
  for (const Line* line : lines) {
    ASSERT_NE(line->_removeToggle.Get(), nullptr);
    EXPECT_TRUE(line->_removeToggle->GetTransform().IsChildOf(line->GetTransform()));
  }
  ASSERT_NE(sub._allToggle.Get(), nullptr);
  EXPECT_NE(sub._receiveButton.Get(), sub._receiveAllButton.Get());
}

TEST_F(LobbyTemplateTest, TheMailAndPayoutPagesEachHaveAPoolOfLinesInTheirScrollList) {
  GameObject* mail = Place("lobbyui", "MailPage");
  ASSERT_NE(mail, nullptr);
  ExpectAListOfPooledLines<MailPageSubscriber, MailLineSubscriber>(*mail,
                                                                   *mail->GetComponent<MailPageSubscriber>());
  GameObject* payout = Place("lobbyui", "PayoutPage");
  ASSERT_NE(payout, nullptr);
  ExpectAListOfPooledLines<PayoutPageSubscriber, PayoutLineSubscriber>(
      *payout, *payout->GetComponent<PayoutPageSubscriber>());
}

TEST_F(LobbyTemplateTest, TheTopBarsPageTabsAreExclusiveWithTheLobbyOn) {
  GameObject* topbar = PlaceUnderCanvas("lobbyui", "Topbar");
  ASSERT_NE(topbar, nullptr);
  const auto* sub = topbar->GetComponent<TopbarSubscriber>();
  ASSERT_NE(sub, nullptr);
  // The lookup goes by path, so the copy must be named Topbar and lie under Canvas.
  const std::vector<platform::ui::Toggle*> tabs =
      engine.Find("Canvas/Topbar/Tabs")->GetComponentsInChildren<platform::ui::Toggle>(true);
  ASSERT_EQ(tabs.size(), 5u);
  std::vector<std::string> on;
  for (const platform::ui::Toggle* tab : tabs) {
    EXPECT_NE(tab->Group(), nullptr) << tab->Name();
    // Together with the null check above, comparing with the first tab's group proves that the
    // five tabs share one group.
    EXPECT_EQ(tab->Group(), tabs.front()->Group());
    if (tab->IsOn()) on.push_back(tab->GetGameObject().Name());
  }
  // ElementsAre wants exactly this one name, so a second tab that is on fails just as no tab does.
  EXPECT_THAT(on, ::testing::ElementsAre("LobbyTab"));
  EXPECT_EQ(sub->_shopToggle.Get(),
            engine.Find("Canvas/Topbar/Tabs/ShopTab")->GetComponent<platform::ui::Toggle>());
}

}  // namespace
}  // namespace content_test
