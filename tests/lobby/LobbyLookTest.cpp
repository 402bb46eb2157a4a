// The friend and shop pages and the pop-ups in the three offered languages, in a real window under a
// private Xvfb: every text each one shows must be drawn where it stands. GALLOP_LOOK_SHOTS names a
// folder to keep the pictures in for a person to look at. Needs the windowed backend and Xvfb.
#ifdef GALLOP_HAVE_WINDOW

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/tables/LocalizationManager.h"
#include "core/util/SystemTime.h"
#include "lobby/FriendPageSubscriber.h"
#include "lobby/MyDetailPopupSubscriber.h"
#include "lobby/PortraitSelectPopupSubscriber.h"
#include "lobby/SetupPopupSubscriber.h"
#include "lobby/ShopPageSubscriber.h"
#include "platform/window/Window.h"
#include "tests/lobby/PopupPageFixture.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TempFolder.h"
#include "title/WebAccountForms.h"

namespace {

// Keeps the window, the display it opens on and the picture folder for one test. TearDown closes
// the window early, because googletest runs it before the fixture's destructor, while the X server
// and the engine still exist.
class LobbyLookTest : public PopupPageTest {
 protected:
  void TearDown() override { host_.reset(); }

  // A picture of `shown` (a page or pop-up over the lobby); every text it shows must be drawn.
  void Shoot(const std::string& name, platform::Component& shown) {
    // The page was just made or switched, so it gets a few frames before its picture is asked for.
    for (int i = 0; i < 3; ++i) Frame();
    // The language is part of the name, as in ShopGold-vi.png, so the three rounds do not
    // overwrite each other's pictures.
    const std::filesystem::path file = folder_ / (name + "-" + language_ + ".png");
    // This only places the request. The Frame after it draws the picture, and the file must exist
    // once that frame is over.
    host_->RequestScreenshot(file);
    Frame();
    // A failure here leaves Shoot but not the test, which goes on to the next page.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    SCOPED_TRACE(file.string());
    // Without a text to look for, the loop below would pass without checking anything.
    EXPECT_GT(ShownTexts::Count(shown.GetGameObject()), 0);
    for (const std::string& text : ShownTexts::WithoutInk(shown.GetGameObject(), file))
      ADD_FAILURE() << "not drawn: " << text;
  }

  // Declared before the window so that it is destroyed after it.
  window_test::XvfbServer xvfb_;
  TempFolder pictures_{"lobby-look"};
  std::unique_ptr<platform::window::WindowHost> host_;
  std::filesystem::path folder_;
  std::string language_;
};

TEST_F(LobbyLookTest, PagesAndPopUpsInEachLanguage) {
  if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  window_test::UseSoftwareRendering();
  std::string error;
  ASSERT_TRUE(xvfb_.Start(error)) << error;
  const char* keep = std::getenv("GALLOP_LOOK_SHOTS");
  folder_ = keep != nullptr ? std::filesystem::path(keep) : pictures_.Path();
  std::filesystem::create_directories(folder_);
  ASSERT_NO_FATAL_FAILURE(StartServer());
  platform::window::InstallWindowAssetBindings();  // after the game's types, before any picture loads
  // This reference is used after further Seed calls, so adding accounts must not move the ones
  // already there.
  Account& rider = Seed("Rider");
  rider.accruedPrize = 1250000;
  rider.stats.bets[0] = 8;
  rider.stats.hits[0] = 3;
  rider.totalSpent = 900000;
  // Plain Latin, Vietnamese and Thai names share one list, so each round needs letters from
  // outside its own language.
  for (const char* name : {"Thunderhoof", "ThanhVân", "สมชาย", "Maple"}) {
    Account& pal = Seed(name);
    pal.accruedPrize = 420000;
    rider.friends.push_back(pal.userNo);
    pal.friends.push_back(rider.userNo);
  }
  rider.requestsFrom.push_back(Seed("Quickstep").userNo);
  rider.requestsFrom.push_back(Seed("LanAnh").userNo);
  // Neither a friend nor a requester of Rider: this is the account the search below looks for.
  Seed("Bravo");
  ASSERT_NO_FATAL_FAILURE(EnterLobby("Rider"));
  auto host = platform::window::WindowHost::Open(Engine(), {});
  ASSERT_TRUE(host) << host.Error();
  host_ = std::move(*host);
  // Such times count in days, so 1.5 / 24.0 = 0.0625 is an hour and a half. Server and client each
  // hold the due time and both are set; passing the current gold leaves the balance as it was.
  Server().Accounts().Find(UserNo())->rechargeAt = Server().NowOA() + 1.5 / 24.0;
  Data().SetRechargeCoin(User().Gold(), SystemTime::Now().AddDays(1.5 / 24.0).ToOADate());
  // Fetched once before the loop, so the answer is in the client's data when each round makes
  // MyDetailPopup.
  network_->OnLobbyRequestMyDetail(UserNo());
  ASSERT_NO_FATAL_FAILURE(AwaitAnswer());

  for (const auto& [language, code] :
       {std::pair{eLanguage::English, "en"}, std::pair{eLanguage::Vietnamese, "vi"},
        std::pair{eLanguage::Thai, "th"}}) {
    // Set before the pages are made, and each round makes them anew.
    LocalizationManager::Instance()->SetLanguage(language);
    language_ = code;

    auto* friends = Make<FriendPageSubscriber>("FriendPage");
    friends->Initialize(lobby_, network_);
    ASSERT_NO_FATAL_FAILURE(TapAndAwait("Canvas/FriendPage/FriendList/Friends/FriendScroll/Content/Line1"));
    Shoot("FriendList", *friends);
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/FriendPage/Tabs/AddTab"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("Canvas/FriendPage/FriendAdd/Search/Field", "Bravo"));
    ASSERT_NO_FATAL_FAILURE(TapAndAwait("Canvas/FriendPage/FriendAdd/Search/SearchButton"));
    ASSERT_NO_FATAL_FAILURE(TapAndAwait("Canvas/FriendPage/FriendAdd/Requests/RequestScroll/Content/Line0"));
    Shoot("FriendAdd", *friends);
    // Gone before the next page is made, so it is not in later pictures and the next round's
    // FriendPage paths lead to the new page.
    Engine().Destroy(&friends->GetGameObject());

    auto* shop = Make<ShopPageSubscriber>("ShopPage");
    shop->Initalize(lobby_, network_);
    // No tab is chosen for this picture: it shows the one that Initalize leaves open.
    Shoot("ShopDia", *shop);
    shop->SetShopActive(ShopType::Gold);
    Shoot("ShopGold", *shop);
    shop->SetShopActive(ShopType::VIP);
    Shoot("ShopVip", *shop);
    Engine().Destroy(&shop->GetGameObject());

    auto* setup = Make<SetupPopupSubscriber>("SetupPopup");
    setup->Initialize(lobby_, network_);
    Shoot("SetupPopup", *setup);
    Engine().Destroy(&setup->GetGameObject());

    auto* login = Make<LoginController>("LocalLogin", "commonui");
    Shoot("LocalLogin", *login);
    Engine().Destroy(&login->GetGameObject());

    auto* signup = Make<RegisterController>("LocalRegister", "commonui");
    Shoot("LocalRegister", *signup);
    Engine().Destroy(&signup->GetGameObject());

    auto* mine = Make<MyDetailPopupSubscriber>("MyDetailPopup");
    Shoot("MyDetailPopup", *mine);
    Engine().Destroy(&mine->GetGameObject());

    auto* portraits = Make<PortraitSelectPopupSubscriber>("PortraitSelect");
    portraits->Initialize(network_);
    Shoot("PortraitSelect", *portraits);
    Engine().Destroy(&portraits->GetGameObject());
  }
}

}  // namespace

#endif
