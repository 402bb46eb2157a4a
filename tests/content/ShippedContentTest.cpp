/*
 * Opens the built bundles and the built-in resource folder directly, without placing anything in a
 * scene. The types are registered before bundles are validated or pictures loaded, and each path
 * and open result is asserted before it is used. One test validates the bundles by name and looks
 * at the version list, one looks up names in the built-in resources, and one loads a fixed set of
 * pictures from each UI bundle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "platform/storage/TextFiles.h"
#include "platform/ui/Texture.h"

namespace {

// What the build made from content/, checked against every platform and game type: every bundle the game asks
// for, sound, and the built-in resources.
TEST(ShippedContent, EveryBundleTheGameNamesIsBuiltAndSound) {
  RegisterGameTypes();
  const std::filesystem::path folder = GALLOP_BUNDLE_DIR;
  for (const char* name :
       {"gamescene", "mapscene", "commonui", "lobbyui", "readyui", "raceui", "uieffect", "guide", "indicator",
        "horse", "sound", "portrait", "table", "localization", "track/1", "map/stadium_01"}) {
    auto path = platform::BundlePath(folder, name);
    ASSERT_TRUE(path) << name;
    auto bundle = platform::Bundle::OpenFile(*path);
    ASSERT_TRUE(bundle) << bundle.Error();
    std::vector<std::string> unchecked;
    // The returned list decides the outcome: it must be empty, and a failure prints its entries
    // with the bundle's name.
    EXPECT_THAT((*bundle)->Validate(&unchecked), ::testing::IsEmpty()) << name;
  }
  const auto list = platform::ReadTextFile(folder / "AssetBundleVersion.csv");
  ASSERT_TRUE(list);
  // This pins the column order, the newline after the header and commonui as the first row.
  EXPECT_THAT(*list, ::testing::StartsWith("name,version,sha256\ncommonui,"));
}

TEST(ShippedContent, TheBuiltInResourcesHoldTheNamedSettingsAndTheTitleScene) {
  auto resources = platform::Bundle::OpenFolder(GALLOP_RESOURCE_DIR);
  ASSERT_TRUE(resources) << resources.Error();
  for (const char* name : {"ServerDataAsset", "AssetBundleDataAsset", "SetupURLDataAsset",
                           "VersionCodeDataAsset", "VersionDataAsset", "TitleLocalization"}) {
    // HasAsset and HasScene only ask for the name, so nothing is loaded here.
    EXPECT_TRUE((*resources)->HasAsset(name)) << name;
  }
  EXPECT_TRUE((*resources)->HasScene("Title"));
}

TEST(ShippedContent, EveryUiBundleCarriesTheWholeLookKit) {
  // Templates name pictures of their own bundle only, so each UI bundle has its own copy of the kit.
  platform::RegisterPlatformTypes();
  const std::vector<std::string> kit = {
      "LookBackground",   "LookPanel",         "LookShadow",     "LookField",       "LookButtonConfirm",
      "LookButtonCancel", "LookButtonNeutral", "LookRound",      "LookTab",         "LookTabSelected",
      "LookChip",         "LookBadge",         "LookBarTrack",   "LookBarFill",     "LookCoin",
      "LookGem",          "LookIconMail",      "LookIconTrophy", "LookIconFriends", "LookIconShop",
      "LookIconSettings", "LookIconBack",      "LookIconClose"};
  // The shared pointers keep the five bundles open until the loop below has read them. "builtin"
  // is a label for failure messages and not a bundle name.
  std::vector<std::pair<std::string, std::shared_ptr<platform::Bundle>>> bundles;
  auto resources = platform::Bundle::OpenFolder(GALLOP_RESOURCE_DIR);
  ASSERT_TRUE(resources) << resources.Error();
  bundles.emplace_back("builtin", *resources);
  for (const char* name : {"commonui", "lobbyui", "readyui", "raceui"}) {
    auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
    ASSERT_TRUE(path) << name;
    auto bundle = platform::Bundle::OpenFile(*path);
    ASSERT_TRUE(bundle) << bundle.Error();
    bundles.emplace_back(name, *bundle);
  }
  for (const auto& [name, bundle] : bundles) {
    for (const std::string& picture : kit) {
      auto texture = bundle->LoadAsset<platform::ui::Texture>(picture);
      ASSERT_TRUE(texture) << name << ": " << texture.Error();
      // A picture that loads but has no width still fails.
      EXPECT_GT((*texture)->Width(), 0);
    }
  }
}

}  // namespace
