#include <gtest/gtest.h>

#include "core/ui/ErrorBoxController.h"
#include "core/ui/LoadingManager.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "tests/core/loading/LoadingBundles.h"

namespace {

class LoadingManagerTest : public ::testing::Test {
 protected:
  LoadingManagerTest() { WriteGameBundles(bundles); }

  std::string ActiveScene() const { return engine.ActiveScene()->Name(); }

  BundleFolder bundles;
  platform::Engine engine;
};

// The target is read at the end of the wait: one rewritten meanwhile is the one loaded.
TEST_F(LoadingManagerTest, LoadsWhatLoadingInfoHoldsAfterHalfASecond) {
  LoadingInfo::SetSceneName("gamescene", "Lobby");
  ASSERT_TRUE(
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
  engine.Step(0.02);
  ASSERT_EQ(ActiveScene(), "Loading");

  auto* manager = engine.FindObjectOfType<LoadingManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->_loadingTextures.size(), 2u);
  const auto shown = manager->_loadingImage.Get()->GetTexture();
  EXPECT_TRUE(shown == manager->_loadingTextures[0] || shown == manager->_loadingTextures[1]);

  engine.StepFrames(14, 0.02);  // 0.3 s
  LoadingInfo::SetSceneName("gamescene", "Ready");
  engine.StepFrames(8, 0.02);  // 0.46 s: still waiting
  EXPECT_EQ(ActiveScene(), "Loading");
  engine.StepFrames(4, 0.02);
  EXPECT_EQ(ActiveScene(), "Ready");
  EXPECT_EQ(LoadingInfo::SceneName(), "Ready");
}

// The game-scene bundle stays open through every pass; the others close while their objects live on.
TEST_F(LoadingManagerTest, APassClosesEveryBundleButTheGameScenes) {
  auto page = AssetBundleLoader::InstantiateAssetBundle("lobbyui", "Page");
  ASSERT_TRUE(page) << page.Error();
  ASSERT_TRUE(engine.DontDestroyOnLoad(*page));
  auto icon = AssetBundleLoader::LoadAssetBundle<platform::ui::Texture>("lobbyui", "Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(AssetBundleLoader::OpenBundleCount(), 1u);

  LoadingInfo::SetSceneName("gamescene", "Lobby");
  ASSERT_TRUE(
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
  engine.StepFrames(30, 0.02);
  ASSERT_EQ(ActiveScene(), "Lobby");
  EXPECT_EQ(AssetBundleLoader::OpenBundleCount(), 0u);
  EXPECT_EQ((*page)->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_GT((*icon)->Width(), 0);

  // The scene bundle's file can go: it stays open, so the next hand-off still works.
  std::filesystem::remove(bundles.Path() / "gamescene");
  LoadingInfo::SetSceneName("gamescene", "Ready");
  ASSERT_TRUE(
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
  engine.StepFrames(30, 0.02);
  EXPECT_EQ(ActiveScene(), "Ready");
}

// A target that does not load: the error box over the loading picture, then the title, whose bundle
// update fetches the discarded bundle again.
TEST_F(LoadingManagerTest, ATargetThatDoesNotLoadShowsTheErrorThenReturnsToTheTitle) {
  engine.RegisterScene("Title", [](platform::Scene& scene) { scene.CreateGameObject("TitleRoot"); });
  for (const char* target : {"Broken", "Missing"}) {
    SCOPED_TRACE(target);
    WriteGameBundles(bundles);
    LoadingInfo::SetSceneName("gamescene", target);
    ASSERT_TRUE(
        AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
    engine.StepFrames(40, 0.02);
    ASSERT_EQ(ActiveScene(), "Loading") << "nothing moves on before the player has read the error";
    platform::GameObject* box = engine.Find("Canvas/ErrorMsgBox");
    ASSERT_NE(box, nullptr) << "the error box is shown over the loading picture";
    EXPECT_TRUE(box->ActiveInHierarchy());

    box->GetComponent<ErrorBoxController>()->OnClose();
    engine.StepFrames(3, 0.02);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(std::filesystem::exists(bundles.Path() / "gamescene")) << "fetched again by the title";
  }
}

}  // namespace
