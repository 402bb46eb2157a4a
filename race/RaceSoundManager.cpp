/*
 * Plays a one-shot clip and then a looping one on a single audio source. Playing raises a flag,
 * Update polls the source until it falls silent, then starts the loop and lowers the flag.
 */
#include "race/RaceSoundManager.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/scene3d/AudioSource.h"

void RaceSoundManager::Awake() {
  _audioSource = GetGameObject().GetComponent<platform::AudioSource>();
}

void RaceSoundManager::PlayHorseHoofEffectSound() {
  const SoundManager* sound = SoundManager::Instance();
  // The effect setting is read only here, at the start.
  if (_audioSource == nullptr || sound == nullptr || !sound->IsEffectSound()) return;
  _audioSource->SetLoop(false);
  _audioSource->SetClip(_horeseHoofClips.empty() ? nullptr : _horeseHoofClips[0]);
  _audioSource->Play();
  _nextHorseHoofEffectSoundEnum = true;
  Update();  // the routine's first step, as it starts
}

void RaceSoundManager::Update() {
  if (!_nextHorseHoofEffectSoundEnum || _audioSource == nullptr) return;
  if (_audioSource->IsPlaying()) return;
  _audioSource->SetLoop(true);
  _audioSource->SetClip(_horeseHoofClips.size() > 1 ? _horeseHoofClips[1] : nullptr);
  _audioSource->Play();
  _nextHorseHoofEffectSoundEnum = false;
}

void RaceSoundManager::StopHorseHoofEffectSound() {
  // Lowered before the stop; otherwise the next Update would find the source silent and start the
  // loop.
  _nextHorseHoofEffectSoundEnum = false;
  if (_audioSource != nullptr) _audioSource->Stop();
}
