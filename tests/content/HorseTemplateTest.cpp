#include <gmock/gmock.h>

#include <string>

#include "core/horse/HorseController.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using HorseTemplateTest = ContentTest;

HorseController* ControllerOf(platform::GameObject* copy) {
  return copy == nullptr ? nullptr : copy->GetComponent<HorseController>();
}

// A copy wakes with the jockey in the saddle, above the horse's back, every renderer with a mesh, the
// pattern on the jockey's second renderer and the marker above the jockey's head.
TEST_F(HorseTemplateTest, ACopyWakesWithTheJockeyOnTheSaddleAndEveryPartInPlace) {
  HorseController* horse = ControllerOf(Place("horse", "Horse"));
  ASSERT_NE(horse, nullptr);
  platform::Transform* jockey = horse->_jockeyTrans.Get();
  ASSERT_NE(jockey, nullptr);
  EXPECT_EQ(jockey->Parent(), horse->_riderLinkTrans.Get());
  EXPECT_EQ(jockey->LocalPosition(), glm::vec3(0.0f));
  EXPECT_GT(jockey->Position().y, 1.0f);
  EXPECT_GT(horse->_markerTrans->Position().y, jockey->Position().y);

  std::vector<platform::MeshRenderer*> renderers = {horse->_horseRenderer.Get()};
  for (const auto& cloth : horse->_fabricRenderers) renderers.push_back(cloth.Get());
  for (const auto& suit : horse->_jockeyRenderers) renderers.push_back(suit.Get());
  for (platform::MeshRenderer* renderer : renderers) {
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMesh(), nullptr) << renderer->Name();
    EXPECT_FALSE(renderer->GetMesh()->Vertices().empty()) << renderer->Name();
  }
  ASSERT_EQ(horse->_jockeyRenderers.size(), 2u);
  EXPECT_EQ(horse->_jockeyRenderers[1]->Name(), "Vest");
  EXPECT_NE(horse->_horseAnimator.Get(), horse->_jockeyAnimator.Get());
}

// The paddock set-up reaches the template's own camera and effects: the picture goes to its camera,
// the effects are hidden and both animators walk.
TEST_F(HorseTemplateTest, ThePaddockSetUpDrivesTheTemplatesCameraEffectsAndAnimators) {
  HorseController* horse = ControllerOf(Place("horse", "Horse"));
  ASSERT_NE(horse, nullptr);
  auto picture =
      std::make_shared<platform::RenderTexture>(256, 256, 16, platform::RenderTextureFormat::ARGB32);
  horse->SetRenderTexture(picture);
  horse->Walk();
  horse->InitPaddock({1.0f, 0.0f, 2.0f}, 90.0f);
  Frame();

  EXPECT_EQ(horse->_paddockCamera->TargetTexture(), picture);
  EXPECT_FALSE(horse->_paddockCamera->IsMainCamera());
  ASSERT_EQ(horse->_dustParticles.size(), 2u);
  for (const auto& dust : horse->_dustParticles) EXPECT_FALSE(dust->GetGameObject().ActiveSelf());
  EXPECT_FALSE(horse->_speedParticle->GetGameObject().ActiveSelf());
  EXPECT_TRUE(horse->_paddockCamera->GetGameObject().ActiveSelf());
  EXPECT_THAT(horse->_horseAnimator->Triggers(), ::testing::ElementsAre("Walk"));
  EXPECT_THAT(horse->_jockeyAnimator->Triggers(), ::testing::ElementsAre("Walk"));
  EXPECT_EQ(horse->_horseAnimator->CurrentState(), "Walk");
  EXPECT_EQ(horse->_jockeyAnimator->CurrentState(), "Walk");
  EXPECT_EQ(horse->Position(), glm::vec3(1.0f, 0.0f, 2.0f));
}

// Each lane's horse wears its own colours: coat, cloth and suit on its own copies of the shipped
// materials, the vest taking the pattern material by number; the shared materials and the other lane keep
// the shipped colours.
TEST_F(HorseTemplateTest, RaceColoursShowOnOneHorseAndLeaveTheOthersAsShipped) {
  HorseController* dressed = ControllerOf(Place("horse", "Horse"));
  HorseController* other = ControllerOf(Place("horse", "Horse"));
  ASSERT_NE(dressed, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(dressed->_jockeyMaterials.size(), 4u);
  for (std::size_t i = 0; i < dressed->_jockeyMaterials.size(); ++i) {
    ASSERT_NE(dressed->_jockeyMaterials[i], nullptr);
    EXPECT_EQ(dressed->_jockeyMaterials[i]->Name(), "JockeyPattern" + std::to_string(i + 1));
  }
  const platform::Color shippedCoat = other->_horseRenderer->GetColor();
  const platform::Color shippedCloth = other->_fabricRenderers[0]->GetColor();
  ASSERT_NE(other->_horseRenderer->SharedMaterial(), nullptr);

  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  dressed->SetRaceColor("#102030", red, 3);
  const platform::Color coat{16.0f / 255.0f, 32.0f / 255.0f, 48.0f / 255.0f, 1.0f};
  const platform::Color cloth{1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(dressed->_horseRenderer->GetColor(), coat);
  EXPECT_EQ(dressed->_fabricRenderers[0]->GetColor(), cloth);
  for (const auto& suit : dressed->_jockeyRenderers) EXPECT_EQ(suit->GetColor(), cloth) << suit->Name();
  EXPECT_EQ(dressed->_jockeyRenderers[1]->SharedMaterial(), dressed->_jockeyMaterials[2]);

  EXPECT_EQ(other->_horseRenderer->GetColor(), shippedCoat);
  EXPECT_EQ(other->_horseRenderer->SharedMaterial()->GetColor(), shippedCoat);
  EXPECT_EQ(other->_fabricRenderers[0]->GetColor(), shippedCloth);
  EXPECT_EQ(dressed->_jockeyMaterials[2]->GetColor(), platform::kColorWhite);
  EXPECT_EQ(other->_jockeyRenderers[1]->SharedMaterial(), other->_jockeyMaterials[0]);
}

// Every state of both animators plays a clip that the models they move carry, on the joints the models
// name; walking and galloping move the legs of the horse and the jockey's torso.
TEST_F(HorseTemplateTest, EveryAnimatorStatePlaysAClipOfTheModelsItMoves) {
  HorseController* horse = ControllerOf(Place("horse", "Horse"));
  ASSERT_NE(horse, nullptr);
  const auto& bodyMesh = horse->_horseRenderer->GetMesh();
  for (const char* joint : {"Body", "Neck", "Head", "UpperFL", "LowerFL", "UpperHR", "LowerHR", "Tail"}) {
    bool found = false;
    for (const platform::MeshNode& node : bodyMesh->Nodes()) found = found || node.name == joint;
    EXPECT_TRUE(found) << joint;
  }
  const std::vector<std::pair<platform::Animator*, std::vector<platform::MeshRenderer*>>> moved = {
      {horse->_horseAnimator.Get(), {horse->_horseRenderer.Get()}},
      {horse->_jockeyAnimator.Get(), {horse->_jockeyRenderers[0].Get(), horse->_jockeyRenderers[1].Get()}}};
  for (const auto& [animator, renderers] : moved) {
    ASSERT_NE(animator, nullptr);
    for (const platform::AnimatorState& state : animator->Controller()->States()) {
      for (platform::MeshRenderer* renderer : renderers) {
        const platform::NodeClip* clip = renderer->GetMesh()->FindClip(state.clip);
        ASSERT_NE(clip, nullptr) << renderer->Name() << " has no clip " << state.clip;
        EXPECT_GT(clip->duration, 0.0f) << state.clip;
        EXPECT_FALSE(clip->tracks.empty()) << state.clip;
      }
    }
  }

  // Galloping at 16 m/s: the foreleg swings and the jockey's torso crouches, on suit and vest alike.
  const auto nodeOf = [](platform::MeshRenderer* renderer, std::string_view name) {
    const auto& nodes = renderer->GetMesh()->Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].name == name) return i;
    }
    return nodes.size();
  };
  platform::MeshRenderer* body = horse->_horseRenderer.Get();
  platform::MeshRenderer* suit = horse->_jockeyRenderers[0].Get();
  platform::MeshRenderer* vest = horse->_jockeyRenderers[1].Get();
  horse->InitResult({0.0f, 0.0f, 0.0f}, false, 16.0f, false, nullptr);
  std::vector<glm::quat> foreleg;
  for (int i = 0; i < 4; ++i) {
    Frame();
    foreleg.push_back(body->NodeRotation(nodeOf(body, "UpperFL")));
  }
  EXPECT_EQ(horse->_horseAnimator->CurrentClip(), "HorseRun");
  EXPECT_NE(foreleg.front(), foreleg.back());
  const glm::quat torso = suit->NodeRotation(nodeOf(suit, "Torso"));
  EXPECT_GT(glm::degrees(glm::angle(torso)), 40.0f);
  EXPECT_EQ(torso, vest->NodeRotation(nodeOf(vest, "Torso")));
}

}  // namespace
}  // namespace content_test
