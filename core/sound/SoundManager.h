#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/sound/SoundEnums.h"
#include "core/sound/TemplateFactory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

// The game's music and one-shot effects, with the player's two switches kept in the stored
// preferences "BGM" and "EffectSound" (1 on, 0 off, absent on). The component of the template
// "SoundManager" of bundle "sound"; it makes itself on first use and lives until the application ends.
// Its audio sources, in order on its object and then its children: music, effects, horse sounds.
class SoundManager : public platform::Component {
 public:
  static constexpr std::string_view kBundleName = "sound";
  static constexpr std::string_view kTemplateName = "SoundManager";
  static constexpr std::string_view kEffectPreference = "EffectSound";
  static constexpr std::string_view kBGMPreference = "BGM";
  static constexpr int32_t kNoBGM = -1;

  // The live manager. Without one, it is copied from the template; when that is not possible, a silent
  // manager without sources stands in (logged). Null once the application has begun to quit.
  static SoundManager* Instance();
  static void SetTemplateFactory(TemplateFactory factory);

  bool IsEffectSound() const { return _isEffectSound; }
  bool IsBGM() const { return _isBGM; }

  // Once on the effect source, overlapping what plays; nothing while effects are off.
  void PlayEffect(EffectEnum effect);
  // Chooses the piece and, while music is on, loops it from its beginning. The piece already chosen
  // is left playing; with music off the choice is only recorded, for when music comes on.
  void PlayBGM(BGMEnum bgm);
  // Stops the music and forgets the piece, so that the next PlayBGM starts again.
  void StopBGM();
  void SetEffectSound(bool enable);
  // On resumes (or starts) the chosen piece; off pauses it.
  void SetBGM(bool enable);
  // The volume of the horse-sound channel, clamped to 0..1.
  void SetHorseVolume(float volume);

  // Set in the template, indexed by BGMEnum and EffectEnum.
  std::vector<std::shared_ptr<platform::AudioClip>> _bgmClips;
  std::vector<std::shared_ptr<platform::AudioClip>> _effectClips;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::AudioSource* Source(std::size_t position) const;

  static inline SoundManager* _instance = nullptr;
  static inline TemplateFactory templateFactory_;

  bool _isEffectSound = true;
  bool _isBGM = true;
  std::vector<platform::Weak<platform::AudioSource>> _audioSources;
  int32_t _lastBGM = kNoBGM;
};
