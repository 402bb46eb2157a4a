/*
 * Checks how singletons come into being, survive and end, first without an engine and then with
 * one. Instance() creates the object on first access and returns it from then on, until quitting
 * begins, after which it gives null. With an engine running, the singleton is an object in the
 * persistent scene and outlives scene loads. The last test covers observer references, which must
 * let go of a view once it is destroyed.
 */
#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
#include "core/data/ObserverRef.h"
#include "core/util/DontDestorySingleton.h"
#include "platform/engine/Engine.h"

namespace {

class PersistentProbe : public DontDestorySingleton<PersistentProbe> {
 public:
  // Counts constructions, so a test can tell a second instance from a repeated access.
  PersistentProbe() { ++made; }
  static inline int made = 0;
};

class SceneProbe : public NormalSingleton<SceneProbe> {};

class CoreDataSingletonTest : public ::testing::Test {
 protected:
  // Instances, the quitting state and the counter are static and outlast a test. Without this
  // reset, the quit begun in one test would make Instance() return null in the next.
  void TearDown() override {
    PersistentProbe::ResetForTests();
    SceneProbe::ResetForTests();
    GameDataManager::ResetForTests();
    SingletonLifetime::ResetForTests();
    PersistentProbe::made = 0;
  }
};

TEST_F(CoreDataSingletonTest, MadeOnceOnFirstAccess) {
  PersistentProbe* first = PersistentProbe::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PersistentProbe::Instance(), first);
  EXPECT_EQ(PersistentProbe::made, 1);
  EXPECT_EQ(GameDataManager::Instance(), GameDataManager::Instance());
}

TEST_F(CoreDataSingletonTest, NotMadeAgainOnceQuittingHasBegun) {
  PersistentProbe::Instance()->OnApplicationQuit();
  EXPECT_TRUE(SingletonLifetime::IsApplicationQuitting());
  // Even the instance that already exists is no longer handed out, so callers must expect null
  // during shutdown.
  EXPECT_EQ(PersistentProbe::Instance(), nullptr);
  // Another singleton's first access during the quit makes nothing either.
  EXPECT_EQ(GameDataManager::Instance(), nullptr);
  EXPECT_EQ(SceneProbe::Instance(), nullptr);
  EXPECT_EQ(PersistentProbe::made, 1);
}

TEST_F(CoreDataSingletonTest, SceneBoundInstanceIsTheLiveOne) {
  {
    // An object constructed directly takes the role of the instance, and Instance() creates no
    // second one beside it.
    SceneProbe inScene;
    EXPECT_EQ(SceneProbe::Instance(), &inScene);
  }
  // The scene's instance is gone: a new one is made on access.
  SceneProbe* made = SceneProbe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(SceneProbe::Instance(), made);
}

}  // namespace

namespace {

struct IProbeObserver {
  virtual ~IProbeObserver() = default;
  virtual void Refresh() = 0;
};

class ProbeView : public platform::Component, public IProbeObserver {
 public:
  void Refresh() override { ++refreshed; }
  // Returns a fresh view, so the refresh count is not carried over to the copy.
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ProbeView>(); }
  int refreshed = 0;
};

class CoreDataEngineBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Next", [](platform::Scene&) {});
  }
  void TearDown() override { SingletonLifetime::ResetForTests(); }
  // As a member of the fixture, the engine is still alive in TearDown and is destroyed after it.
  platform::Engine engine;
};

TEST_F(CoreDataEngineBindingTest, SingletonIsAnObjectNamedAfterItsClassThatSurvivesLoads) {
  GameDataManager* hub = GameDataManager::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetGameObject().Name(), "GameDataManager");
  EXPECT_EQ(hub->GetGameObject().GetScene(), &engine.PersistentScene());

  ASSERT_TRUE(engine.LoadScene("Next"));
  engine.Step(0.02);
  EXPECT_EQ(GameDataManager::Instance(), hub);
}

TEST_F(CoreDataEngineBindingTest, ObserverOfADestroyedViewIsNeverCalled) {
  auto* view = engine.CreateGameObject("View")->AddComponent<ProbeView>();
  ObserverRef<IProbeObserver> ref;
  // The view is both a component and an observer; the reference holds it through the observer
  // interface.
  ref.Set(view);
  ref.Call(&IProbeObserver::Refresh);
  EXPECT_EQ(view->refreshed, 1);

  engine.Destroy(&view->GetGameObject());
  engine.Step(0.02);
  // From here on the view pointer itself dangles, so the check goes through the reference and does
  // not read the count again.
  EXPECT_EQ(ref.Get(), nullptr);
  ref.Call(&IProbeObserver::Refresh);  // must not touch the destroyed view
}

}  // namespace
