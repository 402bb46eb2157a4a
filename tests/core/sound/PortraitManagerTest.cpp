/*
 * Checks that portraits are found by a number counted from one, and when the manager is made and
 * replaced. The fixture builds a template object with three textures and gives the manager class a
 * factory that copies it through the engine. Each test reaches the manager through Instance(), and
 * the copy counter tells whether that call had to make a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sound/PortraitManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Texture.h"
#include "tests/core/sound/SoundFixture.h"

namespace {

class PortraitManagerTest : public ::testing::Test, protected ManagerFixture {
 protected:
  PortraitManagerTest() {
    auto* manager = template_->AddComponent<PortraitManager>();
    for (int i = 1; i <= 3; ++i) {
      manager->_textures.push_back(
          std::make_shared<platform::ui::Texture>("Portrait" + std::to_string(i), 128, 128));
    }
    PortraitManager::SetTemplateFactory([this] {
      ++copies;
      return engine.Instantiate(*template_);
    });
    engine.RegisterScene("Lobby", [](platform::Scene&) { return platform::Status::Ok(); });
  }
  // The factory captures this fixture and is held outside it, so it is cleared while the engine
  // and the template still exist.
  ~PortraitManagerTest() override { PortraitManager::SetTemplateFactory({}); }

  platform::Engine engine;
  std::unique_ptr<platform::GameObject> template_ = std::make_unique<platform::GameObject>("PortraitManager");
  int copies = 0;
};

TEST_F(PortraitManagerTest, PortraitsByNumberFromOne) {
  const PortraitManager* manager = PortraitManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->GetPortrait(1), nullptr);
  EXPECT_EQ(manager->GetPortrait(1)->Name(), "Portrait1");
  EXPECT_EQ(manager->GetPortrait(3)->Name(), "Portrait3");
  // Three textures give the numbers 1 to 3, so 0 and 4 are the nearest misses on either side.
  for (int32_t outside : {0, -1, 4, 1000}) EXPECT_EQ(manager->GetPortrait(outside), nullptr) << outside;
}

TEST_F(PortraitManagerTest, MadeOnFirstUseAndEndsWithTheScene) {
  PortraitManager* manager = PortraitManager::Instance();
  EXPECT_EQ(PortraitManager::Instance(), manager);
  EXPECT_EQ(copies, 1);

  // The scene change ends the first manager, so the next Instance() runs the factory again and the
  // counter goes from 1 to 2.
  ASSERT_TRUE(engine.LoadScene("Lobby").IsOk());
  ASSERT_NE(PortraitManager::Instance(), nullptr);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(PortraitManager::Instance()->GetPortrait(2)->Name(), "Portrait2");
}

TEST_F(PortraitManagerTest, WithoutATemplateAManagerWithoutPicturesStandsIn) {
  PortraitManager::SetTemplateFactory({});
  const PortraitManager* manager = PortraitManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetPortrait(1), nullptr);
}

}  // namespace
