/*
 * Checks when a particle effect starts and stops: with the visibility of its object, by explicit
 * calls, and when its duration runs out. PlayCount tells real starts from refused ones.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene3d/ParticleSystem.h"

namespace platform {
namespace {

TEST(ParticleSystemTest, ShowingPlaysHidingStops) {
  Engine engine;
  GameObject* dust = engine.CreateGameObject("Dust");
  auto* particles = dust->AddComponent<ParticleSystem>();
  EXPECT_TRUE(particles->IsPlaying());  // plays on awake by default
  EXPECT_EQ(particles->PlayCount(), 1);

  dust->SetActive(false);
  EXPECT_FALSE(particles->IsPlaying());
  particles->Play();  // hidden: refused
  EXPECT_EQ(particles->PlayCount(), 1);

  dust->SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
  particles->Stop();
  EXPECT_FALSE(particles->IsPlaying());
  particles->Play();
  // The three starts are the first awake, the object being shown again, and this explicit Play.
  // The call made while hidden is not counted.
  EXPECT_EQ(particles->PlayCount(), 3);
}

TEST(ParticleSystemTest, OneShotEffectEndsAfterItsDuration) {
  Engine engine;
  GameObject* burst = engine.CreateGameObject("Burst");
  // Hidden first, because an effect added to an active object would start before SetPlayOnAwake
  // could turn that off.
  burst->SetActive(false);
  auto* particles = burst->AddComponent<ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->SetLoop(false);
  particles->SetDuration(1.0f);
  burst->SetActive(true);
  EXPECT_FALSE(particles->IsPlaying());

  particles->Play();
  // Nine steps make 0.9 s and eleven make 1.1 s. Both stay clear of the 1.0 s limit, where
  // rounding would decide the result.
  engine.StepFrames(9, 0.1);
  EXPECT_TRUE(particles->IsPlaying());
  engine.StepFrames(2, 0.1);
  EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace
}  // namespace platform
