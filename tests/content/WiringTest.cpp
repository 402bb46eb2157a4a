/*
 * Checks the templates of the tested bundles from two sides. The first test starts from what the
 * bundles contain: it lists their templates, places each one and looks for unset fields. The
 * second starts from a table of expected names: it compares the table with the same listing and
 * then looks for the expected component on the root of each copy. Types are found by name in the
 * registry, so the tables can be plain strings.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/engine/Reflection.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using platform::GameObject;

// The components of the game itself: every registered field of theirs must be wired by the template.
const std::set<std::string> kGameComponents = {"SoundManager",       "PortraitManager",
                                               "HorseController",    "MessageBoxController",
                                               "ErrorBoxController", "GuideController"};

// Lists the entries of kind Template and leaves out other assets. The bundle is read from the
// build's own folder. A bundle that does not open is reported and gives an empty list, because an
// ASSERT cannot be used in a function that returns a value.
std::vector<std::string> TemplatesOf(std::string_view bundleName) {
  auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, bundleName);
  auto bundle = platform::Bundle::OpenFile(*path);
  EXPECT_TRUE(bundle) << bundle.Error();
  std::vector<std::string> names;
  if (!bundle) return names;
  for (const auto& [name, entry] : (*bundle)->Contents().assets) {
    if (entry.kind == platform::AssetKind::Template) names.push_back(name);
  }
  return names;
}

using WiringTest = ContentTest;

// Every template of these bundles: it copies, its root bears its name, and every field of the game's
// components on it points at something of the copy or at an asset.
TEST_F(WiringTest, EveryTemplateCopiesWithEveryGameFieldWired) {
  for (const char* bundle : kTestedBundles) {
    const std::vector<std::string> templates = TemplatesOf(bundle);
    // Without this check a bundle with no templates would pass, since the loop below would not run
    // at all.
    EXPECT_FALSE(templates.empty()) << bundle;
    for (const std::string& name : templates) {
      // Adds the bundle and template, such as "horse/Horse", to each failure inside the loop, as
      // the checks below do not name them.
      SCOPED_TRACE(std::string(bundle) + "/" + name);
      GameObject* copy = Place(bundle, name);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->Name(), name);
      EXPECT_THAT(UnwiredFields(*copy, kGameComponents), ::testing::IsEmpty());
      // Each copy is destroyed and a frame run before the next is placed, so copies do not pile up
      // over the loop.
      engine.Destroy(copy);
      Frame();
    }
  }
}

// The names the game asks for, each with the component its caller takes from the copy's root ("" for
// none). Nothing else is in these bundles.
TEST_F(WiringTest, EveryTemplateTheGameAsksForIsThereWithItsComponent) {
  struct Wanted {
    const char* bundle;
    const char* name;
    const char* rootComponent;
  };
  // A template added to a tested bundle needs a row here, or the comparison below fails. One
  // component may serve several rows, as GuideController does for the guides.
  const std::vector<Wanted> wanted = {
      {"sound", "SoundManager", "SoundManager"},
      {"sound", "AnnouncerManager", "AnnouncerManager"},
      {"sound", "RaceSoundManager", "RaceSoundManager"},
      {"portrait", "PortraitManager", "PortraitManager"},
      {"horse", "Horse", "HorseController"},
      {"commonui", "MsgBoxOKCancel", "MessageBoxController"},
      {"commonui", "ErrorMsgBox", "ErrorBoxController"},
      {"commonui", "LocalLogin", "LoginController"},
      {"commonui", "LocalRegister", "RegisterController"},
      {"guide", "MainPageGuide", "GuideController"},
      {"guide", "PayoutPageGuide", "GuideController"},
      {"guide", "MailPageGuide", "GuideController"},
      {"guide", "ShopPageGuide", "GuideController"},
      {"guide", "PaddockPageGuide", "GuideController"},
      {"guide", "BettingPageGuide", "GuideController"},
      {"indicator", "Indicator", ""},
      {"lobbyui", "Topbar", "TopbarSubscriber"},
      {"lobbyui", "MainPage", "MainPageSubscriber"},
      {"lobbyui", "MailPage", "MailPageSubscriber"},
      {"lobbyui", "PayoutPage", "PayoutPageSubscriber"},
      {"lobbyui", "FriendPage", "FriendPageSubscriber"},
      {"lobbyui", "ShopPage", "ShopPageSubscriber"},
      {"lobbyui", "SetupPopup", "SetupPopupSubscriber"},
      {"lobbyui", "MyDetailPopup", "MyDetailPopupSubscriber"},
      {"lobbyui", "PortraitSelect", "PortraitSelectPopupSubscriber"},
      {"readyui", "ReadyTopbar", "ReadyTopbarSubscriber"},
      {"readyui", "PaddockPage", "PaddockSubscriber"},
      {"readyui", "SlideButton", "ReadySideController"},
      {"readyui", "BettingPage", "BettingSubscriber"},
      {"readyui", "HorseListPage", "HorseInfoListSubscriber"},
      {"readyui", "BettingStatusPage", "BettingStatusSubscriber"},
  };
  for (const char* bundle : kTestedBundles) {
    std::vector<std::string> names;
    for (const Wanted& entry : wanted) {
      // The string_view makes this compare the characters; two plain char pointers would be
      // compared by address.
      if (std::string_view(entry.bundle) == bundle) names.emplace_back(entry.name);
    }
    // The match is exact both ways but ignores order: a missing template fails and so does one
    // without a row. A tested bundle with no rows at all must therefore hold no templates.
    EXPECT_THAT(TemplatesOf(bundle), ::testing::UnorderedElementsAreArray(names)) << bundle;
  }
  for (const Wanted& entry : wanted) {
    // Indicator has no component to look for, so only its name is checked, in the comparison
    // above.
    if (std::string_view(entry.rootComponent).empty()) continue;
    GameObject* copy = Place(entry.bundle, entry.name);
    ASSERT_NE(copy, nullptr) << entry.name;
    const platform::TypeInfo* type = platform::Types().Find(entry.rootComponent);
    ASSERT_NE(type, nullptr) << entry.rootComponent;
    // The type is known only at run time, so the root's components are tried one by one. Only the
    // root is searched, so a component that sits on a child does not count.
    bool found = false;
    for (std::size_t i = 0; i < copy->ComponentCount(); ++i)
      found = found || type->IsInstance(*copy->GetComponentAt(i));
    EXPECT_TRUE(found) << entry.name << " has no " << entry.rootComponent << " on its root";
  }
}

}  // namespace
}  // namespace content_test
