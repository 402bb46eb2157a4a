#pragma once

#include "core/sound/SoundEnums.h"
#include "core/sound/SoundManager.h"

// The scene's effect sounds; nothing once the sound manager is gone (the application is quitting).
inline void PlayReadyEffect(EffectEnum effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}
