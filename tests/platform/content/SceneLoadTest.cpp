/*
 * Loads scenes out of bundles, both through the bundle itself and through the engine by name. The
 * fixture writes two bundles into a temporary folder and opens them while its engine is alive; the
 * tests then load from them and look at the engine's scene list and at the objects inside. The
 * scene texts are the constants below, so expected object names can be read from there. The last
 * test stays outside the fixture because it needs a bundle that was opened before an engine
 * exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Manager points at its target by the id "canvas", not by the name "Canvas", and stands before it
// in the list, so the reference can only be wired once later objects are known.
constexpr std::string_view kLobby = R"({
  "scene": "Lobby",
  "objects": [
    {"name": "Manager", "components": [{"type": "TestPanel", "fields": {"_target": {"object": "canvas"}}}]},
    {"name": "Canvas", "id": "canvas", "children": [{"name": "Page"}]}
  ]
})";

constexpr std::string_view kStadium = R"({"scene": "Stadium_01", "objects": [{"name": "Track"}]})";
// This is well-formed JSON; what fails is the component type. The text is a single line, hence the
// ":1:" in the expected message.
constexpr std::string_view kBroken =
    R"({"scene": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    WriteBundle(folder_ / "gamescene", "gamescene",
                {{"Lobby.scene.json", Text(kLobby)}, {"Broken.scene.json", Text(kBroken)}});
    WriteBundle(folder_ / "mapscene", "mapscene", {{"Stadium_01.scene.json", Text(kStadium)}});
    gameScenes_ = Open("gamescene");
    mapScenes_ = Open("mapscene");
  }

  // Throws instead of asserting, because a fatal gtest assertion may only stand in a function that
  // returns void.
  std::shared_ptr<platform::Bundle> Open(const char* name) {
    auto opened = platform::Bundle::OpenFile(folder_ / name);
    if (!opened) throw std::runtime_error(opened.Error());
    return *opened;
  }

  // Members are destroyed in reverse order: the bundle handles first, then the engine, and the
  // folder last.
  TempFolder folder_;
  platform::Engine engine_;
  std::shared_ptr<platform::Bundle> gameScenes_;
  std::shared_ptr<platform::Bundle> mapScenes_;
};

TEST_F(SceneLoadTest, LoadsASceneSinglyWithItsObjectsWired) {
  // Created before the load, so it sits in the scene that Single mode has to remove.
  engine_.CreateGameObject("FromTheOldScene");
  ASSERT_TRUE(gameScenes_->LoadScene("Lobby", platform::LoadSceneMode::Single));
  platform::Scene* lobby = engine_.GetSceneByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(engine_.ActiveScene(), lobby);
  EXPECT_EQ(engine_.SceneCount(), 1u);
  EXPECT_EQ(engine_.Find("FromTheOldScene"), nullptr);
  auto* manager = lobby->Find("Manager")->GetComponent<TestPanel>();
  EXPECT_EQ(manager->_target, lobby->Find("Canvas"));
  EXPECT_TRUE(manager->IsActiveAndEnabled());
}

TEST_F(SceneLoadTest, LoadsAdditivelyOverFramesAndSurvivesItsBundlesUnload) {
  ASSERT_TRUE(gameScenes_->LoadScene("Lobby", platform::LoadSceneMode::Single));
  auto operation = mapScenes_->LoadSceneAsync("Stadium_01", platform::LoadSceneMode::Additive);
  ASSERT_TRUE(operation) << operation.Error();
  mapScenes_->Unload();  // the load already holds what it needs
  // The limit of five frames makes a load that never finishes fail the next assertion instead of
  // hanging.
  for (int frame = 0; frame < 5 && !(*operation)->IsDone(); ++frame) engine_.Step(0.02);
  ASSERT_TRUE((*operation)->Succeeded()) << (*operation)->Error();
  EXPECT_EQ(engine_.SceneCount(), 2u);
  EXPECT_NE(engine_.GetSceneByName("Stadium_01")->Find("Track"), nullptr);
}

TEST_F(SceneLoadTest, TheEngineFindsScenesOfOpenBundlesByName) {
  EXPECT_TRUE(engine_.HasScene("Stadium_01"));
  ASSERT_TRUE(engine_.LoadScene("Stadium_01"));
  EXPECT_NE(engine_.GetSceneByName("Stadium_01"), nullptr);
  mapScenes_->Unload();
  EXPECT_FALSE(engine_.HasScene("Stadium_01")) << "an unloaded bundle's scenes are gone";
  EXPECT_NE(engine_.GetSceneByName("Stadium_01"), nullptr) << "but the loaded scene stays";
}

TEST_F(SceneLoadTest, ABrokenOrMissingSceneIsAnErrorAndChangesNothing) {
  platform::Status broken = gameScenes_->LoadScene("Broken");
  ASSERT_FALSE(broken);
  EXPECT_THAT(broken.Error(), HasSubstr("Broken.scene.json:1: unknown component type 'Nope'"));
  EXPECT_FALSE(gameScenes_->LoadSceneAsync("Broken"));
  platform::Status missing = gameScenes_->LoadScene("Stadium_01");
  ASSERT_FALSE(missing) << "the scene of another bundle is not this bundle's";
  EXPECT_THAT(missing.Error(), HasSubstr("bundle 'gamescene' has no scene 'Stadium_01'"));
  // Gives a load wrongly left pending by the failed calls a frame in which to show up in the
  // count.
  engine_.Step(0.02);
  EXPECT_EQ(engine_.SceneCount(), 1u);
}

TEST(SceneSource, EachNewEngineLearnsTheScenesOfOpenBundles) {
  RegisterTestTypes();
  TempFolder folder;
  WriteBundle(folder / "mapscene", "mapscene", {{"Stadium_01.scene.json", Text(kStadium)}});
  auto bundle = platform::Bundle::OpenFile(folder / "mapscene");  // before any engine exists
  ASSERT_TRUE(bundle);
  // The first engine is gone when the second round begins, so one open bundle has to serve both.
  for (int round = 0; round < 2; ++round) {
    platform::Engine engine;
    ASSERT_TRUE((*bundle)->LoadScene("Stadium_01")) << round;
    EXPECT_NE(engine.GetSceneByName("Stadium_01"), nullptr) << round;
  }
}

}  // namespace
}  // namespace content_test
