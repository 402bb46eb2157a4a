#include "app/GameTypes.h"
#include "core/data/GameDataManager.h"
#include "platform/engine/Reflection.h"
#include "tests/support/SceneFixture.h"

namespace {

// The game and gallop-bundler register through one call: the request wrappers that the scenes carry
// are known, and a second call changes nothing.
TEST(GameTypesTest, OneCallRegistersEveryLayerOnce) {
  RegisterGameTypes();
  const std::size_t count = platform::Types().Count();
  for (const char* type :
       {"Button", "LoadingManager", "LobbyNetworkManager", "ReadyNetworkManager", "TitleManager"})
    EXPECT_NE(platform::Types().Find(type), nullptr) << type;
  RegisterGameTypes();
  EXPECT_EQ(platform::Types().Count(), count);
}

class SceneFixtureTest : public SceneFixture {};

TEST_F(SceneFixtureTest, SignsInAndEntersAGameSceneWithoutTheTitle) {
  ASSERT_NO_FATAL_FAILURE(StartIn("Lobby", "Rider"));
  EXPECT_EQ(ActiveSceneName(), "Lobby");
  const IUserData& user = GameDataManager::Instance()->IUserData_();
  EXPECT_EQ(user.NickName(), "Rider");
  EXPECT_EQ(user.Gold(), kStartGold);
  EXPECT_GT(UserNo(), 0);
  EXPECT_GT(GameDataManager::Instance()->StadiumDateCount(), 0);
}

}  // namespace
