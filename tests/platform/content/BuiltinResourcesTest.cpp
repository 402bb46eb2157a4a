/*
 * Checks loading settings and scenes from the folder of built-in resources, and the errors when
 * something is absent. The folder is static state: SetUp writes a small bundle folder and selects
 * it, and TearDown selects the default again so that later tests do not look into a deleted
 * folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/content/BuiltinResources.h"
#include "platform/engine/Engine.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using platform::BuiltInResources;
using ::testing::HasSubstr;

// Only the port varies, which lets a test tell an edited file from the first one.
std::string Settings(int port) {
  return R"({"type": "TestSettings", "fields": {"IP": "10.0.0.1", "Port": )" + std::to_string(port) + "}}";
}

class BuiltInResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    WriteBundleFolder(folder_.Path(),
                      {{"ServerDataAsset.asset.json", Text(Settings(17000))},
                       {"Title.scene.json", Text(R"({"scene": "Title", "objects": [{"name": "Logo"}]})")}});
    BuiltInResources::SetFolder(folder_.Path());
  }
  void TearDown() override { BuiltInResources::SetFolder(BuiltInResources::DefaultFolder()); }

  TempFolder folder_;
};

TEST_F(BuiltInResourcesTest, LoadsSettingsByNameAndTakesADeployersEdit) {
  auto settings = BuiltInResources::Load<TestSettings>("ServerDataAsset");
  ASSERT_TRUE(settings) << settings.Error();
  EXPECT_EQ((*settings)->Port, 17000);

  WriteAll(folder_ / "ServerDataAsset.asset.json", Text(Settings(18000)));
  // Selecting the same folder again is what makes the edit visible to the next Load.
  BuiltInResources::SetFolder(folder_.Path());  // as at the next start
  auto edited = BuiltInResources::Load<TestSettings>("ServerDataAsset");
  ASSERT_TRUE(edited) << edited.Error();
  EXPECT_EQ((*edited)->Port, 18000);
  // The first object must not be changed in place, since its holders may still be reading it.
  EXPECT_EQ((*settings)->Port, 17000) << "what was loaded before stays as it was";
}

TEST_F(BuiltInResourcesTest, RegistersItsScenesWithTheEngine) {
  platform::Engine engine;
  ASSERT_TRUE(BuiltInResources::RegisterScenes(engine));
  ASSERT_TRUE(engine.LoadScene("Title"));
  ASSERT_NE(engine.GetSceneByName("Title"), nullptr);
  EXPECT_NE(engine.GetSceneByName("Title")->Find("Logo"), nullptr);
}

TEST_F(BuiltInResourcesTest, AMissingFolderOrAssetIsAClearError) {
  // Here the folder is fine and only the asset is unknown; below, the folder itself does not
  // exist, and the error has to name it.
  EXPECT_THAT(BuiltInResources::Load<TestSettings>("VersionDataAsset").Error(),
              HasSubstr("has no asset 'VersionDataAsset'"));
  BuiltInResources::SetFolder(folder_ / "nowhere");
  auto missing = BuiltInResources::Load<TestSettings>("ServerDataAsset");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.Error(), HasSubstr("built-in resources"));
  EXPECT_THAT(missing.Error(), HasSubstr("nowhere"));
  platform::Engine engine;
  EXPECT_FALSE(BuiltInResources::RegisterScenes(engine));
}

TEST(BuiltInResourcesFolder, TheEnvironmentOverridesTheDefault) {
  ::setenv("GALLOP_RESOURCE_DIR", "/opt/gallop/resources", 1);
  EXPECT_EQ(BuiltInResources::DefaultFolder(), std::filesystem::path("/opt/gallop/resources"));
  ::unsetenv("GALLOP_RESOURCE_DIR");
  // Only the last path element is compared, so the test does not depend on where the default
  // folder lies.
  EXPECT_EQ(BuiltInResources::DefaultFolder().filename(), "resources");
}

}  // namespace
}  // namespace content_test
