/*
 * Opens what the build produced, in the folders given by GALLOP_BUNDLE_DIR and
 * GALLOP_RESOURCE_DIR, instead of files written by the test. One test validates a fixed list of
 * bundles and checks the head of the version list; the other looks up assets and a scene by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/builtin_resources.hpp"
#include "platform/content/bundle.hpp"
#include "platform/content/bundle_name.hpp"
#include "tests/platform/content/content_test_support.hpp"

namespace content_test {
namespace {

// What the build made from content/: every bundle the game asks for, sound, and the built-in resources.
TEST(ShippedContent, EveryBundleTheGameNamesIsBuiltAndSound) {
  RegisterTestTypes();
  const std::filesystem::path folder = GALLOP_BUNDLE_DIR;
  for (const char* name :
       {"gamescene", "mapscene", "commonui", "lobbyui", "readyui", "raceui", "uieffect", "guide", "indicator",
        "horse", "sound", "portrait", "table", "localization", "track/1", "map/stadium_01"}) {
    auto path = platform::BundlePath(folder, name);
    ASSERT_TRUE(path) << name;
    // A bundle that does not open ends the test here, whereas a validation problem below is
    // recorded and the loop goes on to the next name.
    auto bundle = platform::Bundle::OpenFile(*path);
    ASSERT_TRUE(bundle) << bundle.Error();
    std::vector<std::string> unchecked;
    EXPECT_THAT((*bundle)->Validate(&unchecked), ::testing::IsEmpty()) << name;
  }
  const platform::Bytes list = ReadAll(folder / "AssetBundleVersion.csv");
  // Only the header and the first row's name are fixed, so version values may change freely.
  EXPECT_THAT(std::string(platform::AsText(list)), ::testing::StartsWith("name,version\ncommonui,"));
}

TEST(ShippedContent, TheBuiltInResourcesHoldTheNamedSettingsAndTheTitleScene) {
  auto resources = platform::Bundle::OpenFolder(GALLOP_RESOURCE_DIR);
  ASSERT_TRUE(resources) << resources.Error();
  for (const char* name : {"ServerDataAsset", "AssetBundleDataAsset", "SetupURLDataAsset",
                           "VersionCodeDataAsset", "VersionDataAsset", "TitleLocalization"}) {
    EXPECT_TRUE((*resources)->HasAsset(name)) << name;
  }
  EXPECT_TRUE((*resources)->HasScene("Title"));
}

}  // namespace
}  // namespace content_test
