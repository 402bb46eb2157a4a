/*
 * Builds a horse template in code and hands tests working copies of it. The constructor registers
 * the component types, then assembles the object tree and points the controller's fields at its
 * parts. NewHorse clones that tree through the engine, and RacingHorse takes a clone on through
 * InitRace and StartRace. The materials are shared between the template, its copies and the
 * fixture, so a test can see whether a colour change reached the shared material or stayed with
 * one horse.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ReplayInterfaces.h"
#include "core/horse/HorseController.h"
#include "core/horse/HorseSoundTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"

// One lane's replay positions.
class FakePositions final : public IHorsePositionData {
 public:
  explicit FakePositions(std::vector<glm::vec3> positions) : positions_(std::move(positions)) {}
  std::vector<glm::vec3> Positions() const override { return positions_; }

 private:
  std::vector<glm::vec3> positions_;
};

// Compares by component with a small tolerance, since positions and directions that pass through
// rotations pick up rounding errors.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The "Horse" template as the bundle lays it out: a body with a coat, a rider link on the skeleton, a
// jockey beside the horse (moved onto the rider link when a copy wakes) with a suit and a patterned
// vest, a saddle cloth, a paddock camera, dust and speed effects and the marker and look-at points.
// Every copy is made through Instantiate, so the template's references are remapped as in content.
class HorseFixture : public ::testing::Test {
 protected:
  HorseFixture() {
    platform::RegisterScene3dTypes();
    RegisterHorseAndSoundTypes(platform::Types());
    auto* horse = template_->AddComponent<HorseController>();

    platform::GameObject* body = template_->CreateChild("Body");
    horse->_horseAnimator = body->AddComponent<platform::Animator>();
    horse->_horseRenderer = Renderer(*body, coat);
    platform::GameObject* riderLink = body->CreateChild("RiderLink");
    // After a copy wakes, this offset is where the jockey stands relative to the body, at (0, 1.5,
    // 0.2) for a horse at the origin.
    riderLink->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.2f});
    horse->_riderLinkTrans = &riderLink->GetTransform();
    horse->_fabricRenderers = {Renderer(*body->CreateChild("SaddleCloth"), saddleCloth)};

    platform::GameObject* jockey = template_->CreateChild("Jockey");
    // Placed well away from the rider link, so a jockey that was not moved on waking would be
    // noticed.
    jockey->GetTransform().SetLocalPosition({3.0f, 0.0f, 3.0f});
    horse->_jockeyTrans = &jockey->GetTransform();
    horse->_jockeyAnimator = jockey->AddComponent<platform::Animator>();
    horse->_jockeyRenderers = {Renderer(*jockey->CreateChild("Suit"), suit),
                               Renderer(*jockey->CreateChild("Vest"), patterns[0])};
    // Pattern numbers count from 1 in the colour calls, so number 3 picks patterns[2]. The vest
    // starts on patterns[0].
    horse->_jockeyMaterials = patterns;

    platform::GameObject* camera = template_->CreateChild("PaddockCamera");
    horse->_paddockCamera = camera->AddComponent<platform::Camera>();
    for (const char* name : {"DustLeft", "DustRight"}) {
      horse->_dustParticles.emplace_back(
          template_->CreateChild(name)->AddComponent<platform::ParticleSystem>());
    }
    horse->_speedParticle = template_->CreateChild("Speed")->AddComponent<platform::ParticleSystem>();
    platform::GameObject* marker = template_->CreateChild("Marker");
    // Directly above the horse, so turning the horse does not move this point.
    marker->GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    horse->_markerTrans = &marker->GetTransform();
    platform::GameObject* lookAt = template_->CreateChild("LookAt");
    // One unit up and two ahead, so this point does swing round when the horse turns: facing +x at
    // scale 1 it lies at (2, 1, 0) from the horse.
    lookAt->GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    horse->_lookAtTrans = &lookAt->GetTransform();
  }

  HorseController* NewHorse() {
    platform::GameObject* copy = engine.Instantiate(*template_);
    // EXPECT rather than ASSERT, because ASSERT macros need a function that returns void. The null
    // is passed on to the caller.
    EXPECT_NE(copy, nullptr);
    return copy == nullptr ? nullptr : copy->GetComponent<HorseController>();
  }
  // The horse at its start of the race over the given positions, facing +x.
  HorseController* RacingHorse(std::vector<glm::vec3> positions) {
    HorseController* horse = NewHorse();
    // InitRace must come first: it supplies the positions and the start rotation that StartRace
    // then works from. A yaw of 90 degrees turns the default forward, +z, to +x. No marker is
    // attached.
    horse->InitRace(FakePositions(std::move(positions)), platform::Euler(0.0f, 90.0f, 0.0f), nullptr);
    horse->StartRace();
    return horse;
  }
  static void ExpectPlacement(const HorseController& horse, const glm::vec3& position,
                              const glm::vec3& forward) {
    ExpectNear(horse.Position(), position);
    ExpectNear(horse.GetTransform().Forward(), forward);
  }
  // The path starts below the horse's root and must exist, since the result is dereferenced at
  // once. In a copy the jockey is found under Body/RiderLink, not beside Body as in the template.
  static platform::GameObject& Child(const HorseController& horse, const char* path) {
    return horse.GetTransform().Find(path)->GetGameObject();
  }

  // Members are destroyed in reverse order of declaration, so the template goes first, while the
  // materials and the engine still exist.
  platform::Engine engine;
  std::shared_ptr<platform::Material> coat = std::make_shared<platform::Material>("Coat");
  std::shared_ptr<platform::Material> saddleCloth = std::make_shared<platform::Material>("SaddleCloth");
  std::shared_ptr<platform::Material> suit = std::make_shared<platform::Material>("Suit");
  std::vector<std::shared_ptr<platform::Material>> patterns = {
      std::make_shared<platform::Material>("Pattern1"), std::make_shared<platform::Material>("Pattern2"),
      std::make_shared<platform::Material>("Pattern3")};

 private:
  static platform::MeshRenderer* Renderer(platform::GameObject& object,
                                          std::shared_ptr<platform::Material> material) {
    auto* renderer = object.AddComponent<platform::MeshRenderer>();
    // One material slot, filled with the shared material itself, so renderers given the same
    // pointer show the same material until one takes its own copy.
    renderer->SetSharedMaterials({std::move(material)});
    return renderer;
  }

  std::unique_ptr<platform::GameObject> template_ = std::make_unique<platform::GameObject>("Horse");
};
