/*
 * Starts and stops all crowd sources found under the object at Awake as one group.
 */
#include "race/AudienceSoundController.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/scene3d/AudioSource.h"

void AudienceSoundController::Awake() {
  _audioSources = GetGameObject().GetComponentsInChildren<platform::AudioSource>(true);
}

void AudienceSoundController::PlayAudienceSound() {
  const SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr || !sound->IsEffectSound()) return;
  for (platform::AudioSource* source : _audioSources) source->Play();
}

// Does not ask for the effect setting, so a crowd already playing can be silenced after the player
// turns effects off.
void AudienceSoundController::StopAudienceSound() {
  for (platform::AudioSource* source : _audioSources) source->Stop();
}
