/*
 * Follows how a renderer shares materials with others and when it makes a private copy of one.
 * Each slot holds a shared material and, once it is changed through the renderer, an own copy that
 * is drawn instead. Changing the shared material directly therefore reaches the renderers that
 * have no copy. The last test checks that a mesh rejects bad index lists and keeps its old
 * geometry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/Scene3d.h"

namespace platform {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRenderer* MakeRenderer(const char* name, std::vector<std::shared_ptr<Material>> materials) {
    auto* renderer = engine_.CreateGameObject(name)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
  }

  Engine engine_;
  // Each test gets new materials, which start out white; the tests read white as a sign that
  // nobody has written to them.
  std::shared_ptr<Material> coat_ = std::make_shared<Material>("Coat");
  std::shared_ptr<Material> cloth_ = std::make_shared<Material>("Cloth");
};

TEST_F(MeshRendererTest, OwnCopiesLeaveTheSharedMaterialAlone) {
  MeshRenderer* lane1 = MakeRenderer("Lane1", {coat_, cloth_});
  MeshRenderer* lane2 = MakeRenderer("Lane2", {coat_, cloth_});

  // Without a slot number the colour goes to slot 0. Writing through the renderer is what creates
  // the copy, so the other lane and the shared coat stay white.
  lane1->SetColor(kRed);
  lane2->GetMaterial(1)->SetColor(kBlue);
  EXPECT_EQ(lane1->GetColor(), kRed);
  EXPECT_EQ(lane2->GetColor(1), kBlue);
  EXPECT_EQ(coat_->GetColor(), kColorWhite);
  EXPECT_EQ(cloth_->GetColor(), kColorWhite);
  EXPECT_EQ(lane2->GetColor(0), kColorWhite);  // lane 2 still draws the shared coat
  // The shared slot still names the original after copying; only RenderedMaterial switches to the
  // copy.
  EXPECT_EQ(lane1->SharedMaterial(), coat_);

  // The copy is made once and kept.
  const std::shared_ptr<Material> copy = lane1->GetMaterial();
  EXPECT_NE(copy, coat_);
  // A new copy on each call would lose colours set on an earlier one.
  EXPECT_EQ(lane1->GetMaterial(), copy);
  EXPECT_EQ(copy->Name(), "Coat (Instance)");
  EXPECT_EQ(lane1->RenderedMaterial(), copy);
}

TEST_F(MeshRendererTest, ChangingTheSharedMaterialReachesEveryRendererWithoutACopy) {
  MeshRenderer* paddock = MakeRenderer("Paddock", {coat_});
  MeshRenderer* other = MakeRenderer("Other", {coat_});
  MeshRenderer* copied = MakeRenderer("Copied", {coat_});
  // Called only for its side effect: it makes the copy while the coat is still white.
  copied->GetMaterial();

  coat_->SetColor(kRed);
  EXPECT_EQ(paddock->GetColor(), kRed);
  EXPECT_EQ(other->GetColor(), kRed);
  EXPECT_EQ(copied->GetColor(), kColorWhite);  // its copy was taken before
}

TEST_F(MeshRendererTest, ReplacingASlotDropsItsCopy) {
  // Both slots hold the same material, but a copy belongs to a slot, so recolouring slot 1 makes
  // one there only.
  MeshRenderer* jockey = MakeRenderer("Jockey", {cloth_, cloth_});
  auto pattern = std::make_shared<Material>("Pattern3");
  jockey->SetColor(kRed, 1);
  ASSERT_TRUE(jockey->HasOwnMaterial(1));

  // The old red copy must go, or it would keep hiding the new pattern. The blue set next then
  // lands on a new copy made from the pattern.
  EXPECT_TRUE(jockey->SetSharedMaterial(1, pattern));
  EXPECT_FALSE(jockey->HasOwnMaterial(1));
  EXPECT_EQ(jockey->RenderedMaterial(1), pattern);
  jockey->SetColor(kBlue, 1);
  EXPECT_EQ(jockey->GetColor(1), kBlue);
  EXPECT_EQ(pattern->GetColor(), kColorWhite);

  EXPECT_FALSE(jockey->SetSharedMaterial(2, pattern));
  // The renderer has two slots, 0 and 1. A read past them gives null or white and a write is
  // ignored, so callers with too large a number do not crash.
  EXPECT_EQ(jockey->GetMaterial(5), nullptr);
  jockey->SetColor(kRed, 5);  // out of range: nothing happens
  EXPECT_EQ(jockey->GetColor(5), kColorWhite);
}

TEST_F(MeshRendererTest, InstantiatedCopiesShareMaterialsButNotOwnCopies) {
  RegisterScene3dTypes();
  // The model object is held here, not by the engine; Instantiate only reads it and returns copies
  // for the engine.
  auto horse = std::make_unique<GameObject>("Horse");
  auto* body = horse->AddComponent<MeshRenderer>();
  body->SetSharedMaterials({coat_});
  body->SetMesh(std::make_shared<Mesh>("HorseBody"));

  GameObject* lane1 = engine_.Instantiate(*horse);
  GameObject* lane2 = engine_.Instantiate(*horse);
  ASSERT_NE(lane1, nullptr);
  ASSERT_NE(lane2, nullptr);
  auto* renderer1 = lane1->GetComponent<MeshRenderer>();
  auto* renderer2 = lane2->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer1->SharedMaterial(), coat_);
  EXPECT_EQ(renderer1->GetMesh()->Name(), "HorseBody");

  renderer1->SetColor(kRed);
  renderer2->SetColor(kBlue);
  EXPECT_EQ(renderer1->GetColor(), kRed);
  EXPECT_EQ(renderer2->GetColor(), kBlue);
  EXPECT_EQ(coat_->GetColor(), kColorWhite);
}

TEST(MeshTest, GeometryIsCheckedAtTheBoundary) {
  Mesh mesh("Quad");
  const std::vector<glm::vec3> corners{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_TRUE(mesh.SetGeometry(corners, {0, 1, 2, 0, 2, 3}).IsOk());
  // Four corners allow indices 0 to 3, so 4 is out of range. The next call fails because two
  // indices do not make a whole triangle.
  EXPECT_FALSE(mesh.SetGeometry(corners, {0, 1, 4}).IsOk());
  EXPECT_FALSE(mesh.SetGeometry(corners, {0, 1}).IsOk());
  EXPECT_EQ(mesh.Indices().size(), 6u);  // the failed calls kept the quad
}

}  // namespace
}  // namespace platform
