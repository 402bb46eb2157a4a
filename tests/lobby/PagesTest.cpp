/*
 * Taps the top bar's tabs and buttons in a running Lobby scene and checks which page, guide or
 * shop tab shows afterwards. One parameterized test takes the payout, mail, shop and friend pages
 * through the same sequence, and compares pointers and child counts to tell a reused page from a
 * second copy. Separate tests cover the main page's guide, the shop's tabs and a guide bundle that
 * is gone. Tests open the lobby first, since the paths and the manager they use belong to that
 * scene.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/AssetBundleLoader.h"
#include "lobby/ShopPageSubscriber.h"
#include "lobby/TopbarSubscriber.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

// One tab and what it leads to. The page name also becomes the test's name, so it must be unique
// and made of letters and digits.
struct PageCase {
  const char* tab;
  const char* page;   // the page's template and object name
  const char* guide;  // the guide it shows, or none
  // Asks the manager for the same page directly, without the tab.
  void (*open)(LobbyManager&);
};

class LobbyPagesTest : public LobbyTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LobbyPagesTest, ATabSwitchesToItsPageOnceAndItsGuideShows) {
  const PageCase page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open());
  // Counted before the first tap, so children + 1 further down means that exactly one page was
  // made, however often it was asked for.
  const std::size_t children = Find("Canvas")->GetTransform().ChildCount();
  Tap(kTabs + page.tab);
  ASSERT_EQ(CurrentPageName(), page.page);
  EXPECT_FALSE(IsActive(kMain));
  // Placed just after the top bar.
  EXPECT_EQ(Find("Canvas")->GetTransform().GetChild(1)->GetGameObject().Name(), page.page);
  platform::GameObject* made = Manager()->CurrentPage();

  // Asking again for the current page changes nothing; coming back shows the same page again.
  Tap(kTabs + page.tab);
  page.open(*Manager());
  Frame();
  EXPECT_EQ(Manager()->CurrentPage(), made);
  EXPECT_TRUE(made->ActiveSelf());
  EXPECT_EQ(Find("Canvas")->GetTransform().ChildCount(), children + 1);
  Tap(kTabs + "LobbyTab");
  EXPECT_EQ(CurrentPageName(), "MainPage");
  EXPECT_FALSE(made->ActiveSelf());
  Tap(kTabs + page.tab);
  EXPECT_EQ(Manager()->CurrentPage(), made);
  EXPECT_EQ(Find("Canvas")->GetTransform().ChildCount(), children + 1);

  ASSERT_TRUE(Settle());  // the indicator takes every tap while the mail list is fetched
  Tap(kTopbar + "/Guide");
  // A page without a guide must leave the guide root empty.
  if (page.guide == nullptr) {
    EXPECT_EQ(Find("Canvas/GuideRoot")->GetTransform().ChildCount(), 0u);
  } else {
    EXPECT_TRUE(IsActive(std::string("Canvas/GuideRoot/") + page.guide));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, LobbyPagesTest,
    ::testing::Values(
        PageCase{"PayoutTab", "PayoutPage", "PayoutPageGuide",
                 [](LobbyManager& manager) { manager.OnPayoutPage(); }},
        PageCase{"MailTab", "MailPage", "MailPageGuide", [](LobbyManager& manager) { manager.OnMailPage(); }},
        PageCase{"ShopTab", "ShopPage", "ShopPageGuide",
                 [](LobbyManager& manager) { manager.OnShopPage(ShopType::None); }},
        PageCase{"FriendTab", "FriendPage", nullptr, [](LobbyManager& manager) { manager.OnFriendPage(); }}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.page); });

TEST_F(LobbyTest, TheMainPagesGuideBringsTheStadiumsBackToTheirStart) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // kStadiums ends in a slash to take entry names; without it the path names the Content object
  // itself.
  auto& content = platform::ui::RectTransform::Of(*Find(kStadiums.substr(0, kStadiums.size() - 1)));
  const glm::vec2 origin = content.AnchoredPosition();
  // Shifted as by scrolling, so that the guide has something to undo.
  content.SetAnchoredPosition(origin + glm::vec2(-300.0f, 0.0f));
  Tap(kTopbar + "/Guide");
  EXPECT_TRUE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  EXPECT_EQ(content.AnchoredPosition(), origin);
  // Closed and asked for again: the same guide, shown again.
  Tap("Canvas/GuideRoot/MainPageGuide/Panel/Close");
  EXPECT_FALSE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  Tap(kTopbar + "/Guide");
  EXPECT_TRUE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  // A second copy of the guide would make this 2.
  EXPECT_EQ(Find("Canvas/GuideRoot")->GetTransform().ChildCount(), 1u);
}

// The top bar's gold and dia buttons open the shop with that tab switched on and its products shown,
// also when the shop is already open on another tab.
TEST_F(LobbyTest, TheShopButtonsOpenTheShopOnTheirTab) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto* topbar = FindComponent<TopbarSubscriber>();
  // The first tap opens the shop from the main page. The other two change the tab while it is
  // open, the last one back to a tab used before.
  for (const auto& [button, type] : {std::pair{"Gold", ShopType::Gold}, std::pair{"Dia", ShopType::Dia},
                                     std::pair{"Gold", ShopType::Gold}}) {
    SCOPED_TRACE(button);
    Tap(kTopbar + "/" + button);
    EXPECT_EQ(topbar->CurrentShopType(), type);
    EXPECT_TRUE(ToggleOn(kTabs + "ShopTab"));
    ASSERT_EQ(CurrentPageName(), "ShopPage");
    const ShopPageSubscriber* shop = Manager()->ShopPage();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->_shopToggles.size(), 3u);
    ASSERT_EQ(shop->_tabObjects.size(), 3u);
    for (std::size_t tab = 0; tab < 3; ++tab) {
      // The type's number is also the index into both lists, so one toggle and one product list
      // are on and the other two off.
      const bool chosen = tab == static_cast<std::size_t>(type);
      EXPECT_EQ(shop->_shopToggles[tab]->IsOn(), chosen) << "toggle " << tab;
      EXPECT_EQ(shop->_tabObjects[tab]->ActiveInHierarchy(), chosen) << "products of tab " << tab;
    }
  }
  // Leaving the shop forgets the tab.
  Tap(kTabs + "LobbyTab");
  EXPECT_EQ(topbar->CurrentShopType(), ShopType::None);
}

TEST_F(LobbyTest, AMissingGuideBundleIsLoggedAndNothingElseHappens) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Bundles in memory are dropped first, so the guide has to come from the file removed next.
  AssetBundleLoader::UnLoadAssetBundle();
  std::filesystem::remove(local_ / "guide");
  std::vector<std::string> errors;
  const platform::LogSink previous =
      platform::SetLogSink([&](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) errors.emplace_back(line);
      });
  Tap(kTopbar + "/Guide");
  // Put back before the checks, because the sink writes to a local vector and a failing ASSERT
  // would leave the test with it still installed.
  platform::SetLogSink(previous);
  EXPECT_EQ(Find("Canvas/GuideRoot")->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(CurrentPageName(), "MainPage");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("guide"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace lobby_test
