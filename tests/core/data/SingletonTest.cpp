#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
#include "core/util/DontDestorySingleton.h"

namespace {

class PersistentProbe : public DontDestorySingleton<PersistentProbe> {
 public:
  PersistentProbe() { ++made; }
  static inline int made = 0;
};

class SceneProbe : public NormalSingleton<SceneProbe> {};

class CoreDataSingletonTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(PersistentProbe::Instance(), nullptr);
  // Another singleton's first access during the quit makes nothing either.
  EXPECT_EQ(GameDataManager::Instance(), nullptr);
  EXPECT_EQ(SceneProbe::Instance(), nullptr);
  EXPECT_EQ(PersistentProbe::made, 1);
}

TEST_F(CoreDataSingletonTest, SceneBoundInstanceIsTheLiveOne) {
  {
    SceneProbe inScene;
    EXPECT_EQ(SceneProbe::Instance(), &inScene);
  }
  // The scene's instance is gone: a new one is made on access.
  SceneProbe* made = SceneProbe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(SceneProbe::Instance(), made);
}

}  // namespace
