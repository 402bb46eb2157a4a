#include <filesystem>
#include <string>
#include <vector>

#include "core/util/AssetBundleLoader.h"
#include "lobby/TopbarSubscriber.h"
#include "platform/content/Template.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

struct PageCase {
  const char* tab;
  const char* page;   // the page's template and object name
  const char* guide;  // the guide it shows, or none
  void (*open)(LobbyManager&);
};

// Whether a lobby page's template is in the shipped bundle (the friend and shop pages come with their
// own work; until then the manager must leave the lobby as it is).
bool Shipped(const char* page) {
  return static_cast<bool>(AssetBundleLoader::LoadAssetBundle<platform::Template>("lobbyui", page));
}

class LobbyPagesTest : public LobbyTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LobbyPagesTest, ATabSwitchesToItsPageOnceAndItsGuideShows) {
  const PageCase page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::size_t children = Find("Canvas")->GetTransform().ChildCount();
  Tap(kTabs + page.tab);
  if (!Shipped(page.page)) {
    // The template is missing: logged, and the lobby stays on its page.
    EXPECT_EQ(CurrentPageName(), "MainPage");
    EXPECT_EQ(Find("Canvas")->GetTransform().ChildCount(), children);
    return;
  }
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
  auto& content = platform::ui::RectTransform::Of(*Find(kStadiums.substr(0, kStadiums.size() - 1)));
  const glm::vec2 origin = content.AnchoredPosition();
  content.SetAnchoredPosition(origin + glm::vec2(-300.0f, 0.0f));
  Tap(kTopbar + "/Guide");
  EXPECT_TRUE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  EXPECT_EQ(content.AnchoredPosition(), origin);
  // Closed and asked for again: the same guide, shown again.
  Tap("Canvas/GuideRoot/MainPageGuide/Panel/Close");
  EXPECT_FALSE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  Tap(kTopbar + "/Guide");
  EXPECT_TRUE(IsActive("Canvas/GuideRoot/MainPageGuide"));
  EXPECT_EQ(Find("Canvas/GuideRoot")->GetTransform().ChildCount(), 1u);
}

TEST_F(LobbyTest, TheShopButtonsOpenTheShopOnTheirTab) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tap(kTopbar + "/Gold");
  const auto* topbar = FindComponent<TopbarSubscriber>();
  EXPECT_EQ(topbar->CurrentShopType(), ShopType::Gold);
  EXPECT_TRUE(ToggleOn(kTabs + "ShopTab"));
  if (Shipped("ShopPage")) {
    EXPECT_EQ(CurrentPageName(), "ShopPage");
    EXPECT_NE(Manager()->ShopPage(), nullptr);
  } else {
    EXPECT_EQ(CurrentPageName(), "MainPage");
  }
  // Leaving the shop forgets the tab.
  Tap(kTabs + "LobbyTab");
  EXPECT_EQ(topbar->CurrentShopType(), ShopType::None);
}

TEST_F(LobbyTest, AMissingGuideBundleIsLoggedAndNothingElseHappens) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AssetBundleLoader::UnLoadAssetBundle();
  std::filesystem::remove(local_ / "guide");
  std::vector<std::string> errors;
  const platform::LogSink previous =
      platform::SetLogSink([&](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) errors.emplace_back(line);
      });
  Tap(kTopbar + "/Guide");
  platform::SetLogSink(previous);
  EXPECT_EQ(Find("Canvas/GuideRoot")->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(CurrentPageName(), "MainPage");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("guide"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace lobby_test
