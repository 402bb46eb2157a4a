#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
}

// The stadium's crowd: every audio source among the children of the audience object, inactive ones
// included, played together while the player's effect sound is on.
class AudienceSoundController : public platform::Component {
 public:
  void PlayAudienceSound();
  void StopAudienceSound();

 protected:
  void Awake() override;

 private:
  std::vector<platform::AudioSource*> _audioSources;
};
