/*
 * Tracks whether an effect emits by storing a start time and comparing it with the engine's clock
 * on each query, so nothing has to run per frame; disabling clears the flag, and enabling sets it
 * again just when playOnAwake_ is set.
 */
#include "platform/scene3d/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"

namespace platform {

void ParticleSystem::Play() {
  if (!IsActiveAndEnabled()) {
    LogWarning("particle system '{}' cannot play while disabled or inactive", HasGameObject() ? Name() : "");
    return;
  }
  playing_ = true;
  startTime_ = Engine::Current().Clock().CurrentTime();
  ++playCount_;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

bool ParticleSystem::IsPlaying() const {
  if (!playing_ || !IsActiveAndEnabled()) return false;
  if (loop_) return true;
  // Started at 12.0 with a duration of 5, this is true at 16.9 and false from 17.0 on. playing_
  // stays set after that, so turning loop on later makes the effect emit again.
  return Engine::Current().Clock().CurrentTime() - startTime_ < static_cast<double>(Duration());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
}

void ParticleSystem::Register(TypeRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake_)
      .Field("loop", &ParticleSystem::loop_)
      .Field("duration", &ParticleSystem::duration_)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace platform
