/*
 * Exercises the static bundle loader against real files in a temporary bundle folder. The first
 * load from a bundle opens it, later loads reuse the open one, and UnLoadAssetBundle closes it so
 * that the next load goes back to the file. Renaming the file shows which of these happened.
 * Failed loads return a result that tests false and carries an error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/util/AssetBundleLoader.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Texture.h"
#include "tests/core/loading/LoadingBundles.h"

namespace {

using ::testing::HasSubstr;

class AssetBundleLoaderTest : public ::testing::Test {
 protected:
  AssetBundleLoaderTest() { WriteGameBundles(bundles); }

  BundleFolder bundles;
  platform::Engine engine;
};

TEST_F(AssetBundleLoaderTest, ABundleIsOpenedOncePerSceneVisit) {
  auto first = AssetBundleLoader::LoadAssetBundle("lobbyui", "Icon");
  ASSERT_TRUE(first) << first.Error();
  // The open bundle serves the next asset: its file is no longer needed.
  std::filesystem::rename(bundles.Path() / "lobbyui", bundles.Path() / "moved");
  ASSERT_TRUE(AssetBundleLoader::InstantiateAssetBundle("lobbyui", "Page"));
  EXPECT_EQ(*AssetBundleLoader::LoadAssetBundle("lobbyui", "Icon"), *first);
  EXPECT_EQ(AssetBundleLoader::OpenBundleCount(), 1u);

  // After the pass the file is opened again.
  AssetBundleLoader::UnLoadAssetBundle();
  // The file still has its other name, so this load can only fail if the bundle was really closed.
  EXPECT_FALSE(AssetBundleLoader::LoadAssetBundle("lobbyui", "Icon"));
  std::filesystem::rename(bundles.Path() / "moved", bundles.Path() / "lobbyui");
  auto reopened = AssetBundleLoader::LoadAssetBundle("lobbyui", "Icon");
  ASSERT_TRUE(reopened);
  // Reopening creates a new texture; the old one lives on through the pointer held in first.
  EXPECT_NE(*reopened, *first);
  EXPECT_GT(std::dynamic_pointer_cast<platform::ui::Texture>(*first)->Width(), 0);  // still whole
}

TEST_F(AssetBundleLoaderTest, BadNamesMissingBundlesAndAssetsGiveClearErrors) {
  // Path steps, an absolute path, capitals, an empty name, two folder levels and a backslash are
  // all refused.
  for (const char* hostile : {"../lobbyui", "/etc/passwd", "LobbyUI", "", "map/a/b", "a\\b"}) {
    auto loaded = AssetBundleLoader::LoadAssetBundle(hostile, "Icon");
    EXPECT_FALSE(loaded) << hostile;
    EXPECT_FALSE(AssetBundleLoader::LoadAssetBundleScene(hostile, "Lobby", platform::LoadSceneMode::Single))
        << hostile;
  }
  EXPECT_EQ(AssetBundleLoader::OpenBundleCount(), 0u);

  EXPECT_THAT(AssetBundleLoader::LoadAssetBundle("sound", "Click").Error(), HasSubstr("bundle 'sound'"));
  EXPECT_THAT(AssetBundleLoader::LoadAssetBundle("lobbyui", "Nothing").Error(), HasSubstr("Nothing"));
  // "Page" exists but is a template, so asking for it as a texture must fail.
  EXPECT_THAT(AssetBundleLoader::LoadAssetBundle<platform::ui::Texture>("lobbyui", "Page").Error(),
              HasSubstr("Page"));
  EXPECT_FALSE(AssetBundleLoader::LoadAssetBundleSceneAsync("mapscene", "Stadium_01",
                                                            platform::LoadSceneMode::Additive));
}

}  // namespace
