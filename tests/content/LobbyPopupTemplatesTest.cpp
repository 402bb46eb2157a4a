/*
 * Checks the friend page, the shop page and the pop-ups of "lobbyui" as placed copies. The fixture
 * first copies the two bundles it needs into the test's own folder, and the tests then place
 * templates under the canvas. One test runs the same checks over a table of templates: root
 * component, wired fields and label texts in three languages. The others count the parts of a
 * single page, such as products against table rows, portraits and pooled lines.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/sound/PortraitManager.h"
#include "core/tables/LocalizationLabels.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/TableManager.h"
#include "lobby/FriendAddSubscriber.h"
#include "lobby/FriendLineSubscribers.h"
#include "lobby/FriendListSubscriber.h"
#include "lobby/FriendPageSubscriber.h"
#include "lobby/PortraitSelectPopupSubscriber.h"
#include "lobby/RechargingSubscriber.h"
#include "lobby/ShopPageSubscriber.h"
#include "lobby/ShopProductSubscriber.h"
#include "platform/content/BundleName.h"
#include "platform/engine/Reflection.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using platform::GameObject;

// The friend and shop pages and the pop-ups of "lobbyui", each with the component its maker takes.
const std::vector<std::pair<std::string, std::string>> kLobbyTemplates = {
    {"FriendPage", "FriendPageSubscriber"},
    {"ShopPage", "ShopPageSubscriber"},
    {"SetupPopup", "SetupPopupSubscriber"},
    {"MyDetailPopup", "MyDetailPopupSubscriber"},
    {"PortraitSelect", "PortraitSelectPopupSubscriber"}};

// UnwiredFields takes this set as the components whose fields must be set. It is longer than the
// table above because the pages also carry components such as lines and products on their
// children.
const std::set<std::string> kLobbyComponents = {
    "FriendPageSubscriber",          "FriendListSubscriber",        "FriendAddSubscriber",
    "FriendLineSubscriber",          "FriendRequestLineSubscriber", "FriendListDetailSubscriber",
    "FriendAddDetailSubscriber",     "ShopPageSubscriber",          "ShopProductSubscriber",
    "RechargingSubscriber",          "SetupPopupSubscriber",        "SetupGuestController",
    "PortraitSelectPopupSubscriber", "MyDetailPopupSubscriber"};

// The base class is built first, so its folder is there when this constructor copies the bundles
// into it.
class LobbyTemplatesTest : public ContentTest {
 protected:
  LobbyTemplatesTest() {
    for (const char* name : {"lobbyui", "table"}) {
      // An ASSERT returns from its function and does not compile in a constructor. EXPECT records
      // the failure instead, and the condition below keeps an empty path from being dereferenced.
      const auto from = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
      const auto to = platform::BundlePath(folder.Path(), name);
      EXPECT_TRUE(from && to) << name;
      if (from && to)
        std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing);
    }
  }
};

TEST_F(LobbyTemplatesTest, EachCopiesWithItsComponentAndEveryFieldWired) {
  for (const auto& [name, component] : kLobbyTemplates) {
    SCOPED_TRACE(name);
    GameObject* copy = PlaceUnderCanvas("lobbyui", name);
    ASSERT_NE(copy, nullptr);
    // The table knows the component only by name, so the type is looked up in the registry and
    // each component on the root is tested against it, where GetComponent would need the type at
    // compile time.
    const platform::TypeInfo* type = platform::Types().Find(component);
    ASSERT_NE(type, nullptr);
    bool found = false;
    for (std::size_t i = 0; i < copy->ComponentCount(); ++i)
      found = found || type->IsInstance(*copy->GetComponentAt(i));
    EXPECT_TRUE(found) << "no " << component << " on the root";
    EXPECT_THAT(UnwiredFields(*copy, kLobbyComponents), ::testing::IsEmpty());
    // Every label names a UI text row that has a text in each offered language.
    for (auto* label : copy->GetComponentsInChildren<UITextLocalizationController>(true)) {
      for (eLanguage language : {eLanguage::English, eLanguage::Vietnamese, eLanguage::Thai}) {
        // The language is state of the shared texts object, so it has to be set before each lookup
        // and is put back to English once the labels are done.
        texts->SetLanguage(language);
        EXPECT_FALSE(texts->Text(LocalizationTable::UIText, label->_localIndex).empty())
            << label->GetGameObject().Name() << " row " << label->_localIndex;
      }
    }
    texts->SetLanguage(eLanguage::English);
    // The copy is destroyed and a frame is run before the next template is placed, so the
    // templates are checked one after another.
    engine.Destroy(copy);
    Frame();
  }
}

TEST_F(LobbyTemplatesTest, TheShopSellsEveryShopRowWithAnIconUnderThreeTabs) {
  TableManager* tables = TableManager::Instance();
  // The tables must be loaded before the shop rows are counted, since that count is what the
  // products and icons are measured against.
  ASSERT_TRUE(tables->LoadTable().Ok());
  GameObject* shop = PlaceUnderCanvas("lobbyui", "ShopPage");
  ASSERT_NE(shop, nullptr);
  auto* page = shop->GetComponent<ShopPageSubscriber>();
  const std::size_t rows = tables->ShopProperties().size();
  EXPECT_EQ(rows, 6u);
  // With 6 rows the page needs 6 products and 6 icons, so a row added to the table fails here
  // until the template gets both.
  EXPECT_EQ(shop->GetComponentsInChildren<ShopProductSubscriber>(true).size(), rows);
  EXPECT_EQ(page->_shopIcons.size(), rows);
  EXPECT_EQ(page->_shopToggles.size(), 3u);
  EXPECT_EQ(page->_tabObjects.size(), 3u);
  EXPECT_EQ(shop->GetComponentsInChildren<RechargingSubscriber>(true).size(), 1u);
}

TEST_F(LobbyTemplatesTest, ThePortraitChoiceHasATogglePerPortrait) {
  GameObject* popup = PlaceUnderCanvas("lobbyui", "PortraitSelect");
  ASSERT_NE(popup, nullptr);
  auto* choice = popup->GetComponent<PortraitSelectPopupSubscriber>();
  // The sizes are only expected, not asserted, so the loop below runs to the real size of _images
  // and a short list is reported without reading past its end.
  EXPECT_EQ(choice->_toggles.size(), 12u);
  EXPECT_EQ(choice->_images.size(), 12u);
  // Every toggle shows a picture the portrait manager has.
  for (std::size_t k = 0; k < choice->_images.size(); ++k)
    EXPECT_NE(choice->_images[k].Get()->GetTexture(), nullptr) << "portrait " << k + 1;
}

TEST_F(LobbyTemplatesTest, EachFriendListPoolsAtLeastThreeSwitchedOnLines) {
  GameObject* page = PlaceUnderCanvas("lobbyui", "FriendPage");
  ASSERT_NE(page, nullptr);
  // Both lists are fetched with their switched-off lines, so the lambda counts only lines whose
  // own object is on: 4 lines with one off count as 3 and still pass.
  auto switchedOn = [](const auto& lines) {
    std::size_t count = 0;
    for (const auto* line : lines) count += line->GetGameObject().ActiveSelf() ? 1u : 0u;
    return count;
  };
  EXPECT_GE(switchedOn(page->GetComponentsInChildren<FriendLineSubscriber>(true)), 3u);
  EXPECT_GE(switchedOn(page->GetComponentsInChildren<FriendRequestLineSubscriber>(true)), 3u);
}

}  // namespace
}  // namespace content_test
