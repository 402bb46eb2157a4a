#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

// The running field's hoof beats: the start of the sound once, then its loop, while the player's
// effect sound is on.
class RaceSoundManager : public platform::Component {
 public:
  void PlayHorseHoofEffectSound();
  void StopHorseHoofEffectSound();

  bool IsWaitingForLoop() const { return _nextHorseHoofEffectSoundEnum; }

  // Wired by content: element 0 the start of the hoof sound, element 1 its loop.
  std::vector<std::shared_ptr<platform::AudioClip>> _horeseHoofClips;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::AudioSource* _audioSource = nullptr;
  // The hoof routine: waits for the start clip to end, then loops the second clip.
  bool _nextHorseHoofEffectSoundEnum = false;
};
