#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LoadSceneMode;
using platform::Scene;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kStep = 0.02;

std::vector<std::string> Only(const std::vector<std::string>& entries, const std::string& object) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    if (entry.starts_with(object + ":")) kept.push_back(entry);
  }
  return kept;
}

// An engine with scenes "One", "Two" and "Map", each holding one probed root named after the scene.
class EngineScene : public ::testing::Test {
 protected:
  EngineScene() {
    for (const char* name : {"One", "Two", "Map"}) {
      engine.RegisterScene(name, [this, name](Scene& scene) {
        scene.CreateGameObject(std::string(name) + "Root")->AddComponent<Probe>(&journal);
      });
    }
  }

  Probe* RootProbe(const char* scene, const char* root) {
    GameObject* object = engine.GetSceneByName(scene)->Find(root);
    return object == nullptr ? nullptr : object->GetComponent<Probe>();
  }

  Journal journal;
  Engine engine;
};

TEST_F(EngineScene, SingleLoadOutsideAFrameHappensAtOnce) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  EXPECT_EQ(engine.ActiveScene()->Name(), "One");
  EXPECT_EQ(engine.SceneCount(), 1u) << "the start-up scene is gone";
  EXPECT_THAT(journal.Take(), ElementsAre("OneRoot:Awake", "OneRoot:OnEnable"));
}

TEST_F(EngineScene, SingleLoadRequestedInUpdateHappensAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  engine.Step(kStep);
  journal.Take();
  Probe* one = RootProbe("One", "OneRoot");
  std::string activeInLateUpdate;
  one->on["Update"] = [&] { EXPECT_TRUE(engine.LoadScene("Two").IsOk()); };
  one->on["LateUpdate"] = [&] { activeInLateUpdate = engine.ActiveScene()->Name(); };
  engine.Step(kStep);

  EXPECT_EQ(activeInLateUpdate, "One");
  EXPECT_EQ(engine.ActiveScene()->Name(), "Two");
  EXPECT_EQ(engine.GetSceneByName("One"), nullptr);
  EXPECT_THAT(journal.Take(),
              ElementsAre("OneRoot:FixedUpdate", "OneRoot:Update", "OneRoot:LateUpdate", "OneRoot:OnDisable",
                          "OneRoot:OnDestroy", "TwoRoot:Awake", "TwoRoot:OnEnable"));
}

TEST_F(EngineScene, ObjectsMarkedToSurviveOutliveSingleLoads) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  Probe* keeper = MakeProbe(engine, "Keeper", journal);
  ASSERT_TRUE(engine.DontDestroyOnLoad(&keeper->GetGameObject()));
  MakeProbe(engine, "Child", journal, &keeper->GetTransform());
  {
    LogCapture log;
    EXPECT_FALSE(engine.DontDestroyOnLoad(engine.Find("Keeper/Child"))) << "only roots survive";
  }
  journal.Take();

  ASSERT_TRUE(engine.LoadScene("Two").IsOk());
  EXPECT_THAT(journal.Take(),
              ElementsAre("OneRoot:OnDisable", "OneRoot:OnDestroy", "TwoRoot:Awake", "TwoRoot:OnEnable"));
  EXPECT_EQ(keeper->GetGameObject().GetScene(), &engine.PersistentScene());
  EXPECT_NE(engine.Find("Keeper/Child"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 3u);
}

TEST_F(EngineScene, AdditiveAsyncLoadCompletesOverFrames) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  journal.Take();
  auto load = engine.LoadSceneAsync("Map", LoadSceneMode::Additive);
  int completions = 0;
  load->SetCompleted([&](Scene& scene) {
    ++completions;
    EXPECT_TRUE(engine.SetActiveScene(&scene).IsOk());
  });
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(load->Progress(), 0.0f);

  engine.Step(kStep);
  EXPECT_FALSE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_EQ(engine.GetSceneByName("Map"), nullptr) << "built but not yet loaded";
  EXPECT_THAT(Only(journal.Take(), "MapRoot"), IsEmpty()) << "nothing wakes while the scene is built";

  engine.Step(kStep);
  EXPECT_TRUE(load->Succeeded());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.SceneCount(), 2u);
  EXPECT_EQ(engine.ActiveScene(), load->GetScene());
  EXPECT_THAT(Only(journal.Take(), "MapRoot"), ElementsAre("MapRoot:Awake", "MapRoot:OnEnable"));

  engine.Step(kStep);
  EXPECT_THAT(journal.Take(), ElementsAre("OneRoot:FixedUpdate", "MapRoot:Start", "OneRoot:Update",
                                          "MapRoot:Update", "OneRoot:LateUpdate", "MapRoot:LateUpdate"));
}

TEST_F(EngineScene, UnloadingDestroysTheScenesObjectsButNeverTheLastScene) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  ASSERT_TRUE(engine.LoadScene("Two", LoadSceneMode::Additive).IsOk());
  Scene* one = engine.GetSceneByName("One");
  platform::Weak<Scene> weakOne(one);
  journal.Take();

  ASSERT_TRUE(engine.UnloadScene(one).IsOk());
  EXPECT_THAT(journal.Take(), ElementsAre("OneRoot:OnDisable", "OneRoot:OnDestroy"));
  EXPECT_FALSE(weakOne);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Two");

  platform::Status last = engine.UnloadScene(engine.GetSceneByName("Two"));
  EXPECT_THAT(last.Error(), HasSubstr("last"));
  EXPECT_FALSE(engine.UnloadScene(&engine.PersistentScene()).IsOk());
}

TEST_F(EngineScene, UnknownScenesFailClearly) {
  platform::Status status = engine.LoadScene("Nowhere");
  EXPECT_THAT(status.Error(), HasSubstr("Nowhere"));
  auto load = engine.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Succeeded());
  EXPECT_THAT(load->Error(), HasSubstr("Nowhere"));
  EXPECT_EQ(engine.ActiveScene()->Name(), "");
}

TEST_F(EngineScene, SceneSourcesServeNamesTheBuiltInsLack) {
  engine.AddSceneSource([this](std::string_view name) -> platform::SceneBuilder {
    if (name != "FromBundle") return {};
    return [this](Scene& scene) { scene.CreateGameObject("Loaded")->AddComponent<Probe>(&journal); };
  });
  EXPECT_TRUE(engine.HasScene("FromBundle"));
  EXPECT_FALSE(engine.HasScene("Other"));
  ASSERT_TRUE(engine.LoadScene("FromBundle").IsOk());
  EXPECT_THAT(journal.Take(), ElementsAre("Loaded:Awake", "Loaded:OnEnable"));
}

TEST_F(EngineScene, AwakeSeesTheWholeBuiltScene) {
  // References are wired by the builder before any callback, as content scenes need.
  Probe* second = nullptr;
  bool secondSeenInAwake = false;
  engine.RegisterScene("Wired", [&](Scene& scene) {
    Probe* first = scene.CreateGameObject("First")->AddComponent<Probe>(&journal);
    second = scene.CreateGameObject("Second")->AddComponent<Probe>(&journal);
    first->on["Awake"] = [&] { secondSeenInAwake = engine.FindObjectsOfType<Probe>().size() == 2; };
  });
  ASSERT_TRUE(engine.LoadScene("Wired").IsOk());
  EXPECT_TRUE(secondSeenInAwake);
  EXPECT_THAT(journal.Take(),
              ElementsAre("First:Awake", "First:OnEnable", "Second:Awake", "Second:OnEnable"));
}

TEST_F(EngineScene, FindingSkipsInactiveAndDoomedObjects) {
  ASSERT_TRUE(engine.LoadScene("One").IsOk());
  GameObject* hidden = engine.CreateGameObject("Hidden");
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  Probe* one = RootProbe("One", "OneRoot");
  Probe* foundAfterDestroy = one;
  one->on["Update"] = [&] {
    engine.Destroy(&one->GetGameObject());
    foundAfterDestroy = engine.FindObjectOfType<Probe>();
  };
  engine.Step(kStep);
  EXPECT_EQ(foundAfterDestroy, nullptr) << "a doomed object is not found, nor an inactive one";
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.GetSceneByName("One")->Find("Hidden"), hidden) << "a scene's own Find includes inactive";
}

}  // namespace
}  // namespace engine_test
