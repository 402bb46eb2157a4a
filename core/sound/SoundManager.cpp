#include "core/sound/SoundManager.h"

#include <utility>

#include "core/util/DontDestorySingleton.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/AudioClip.h"
#include "platform/scene3d/AudioSource.h"
#include "platform/storage/Preferences.h"

namespace {

// Positions in _audioSources, which Awake fills in hierarchy order, so reordering the template's
// children moves sounds to another channel.
constexpr std::size_t kMusicSource = 0;
constexpr std::size_t kEffectSource = 1;
constexpr std::size_t kHorseSource = 2;

// The clip at a position of a template's list; null when the list is shorter or the slot empty.
std::shared_ptr<platform::AudioClip> ClipAt(const std::vector<std::shared_ptr<platform::AudioClip>>& clips,
                                            int32_t position) {
  // With three clips, position 2 gives the last one and 3 gives null.
  if (position < 0 || static_cast<std::size_t>(position) >= clips.size()) return nullptr;
  return clips[static_cast<std::size_t>(position)];
}

}  // namespace

SoundManager* SoundManager::Instance() {
  if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
    // The copy's Awake sets _instance, and the lambda reads it afterwards to tell whether the
    // template worked.
    InstantiateManager<SoundManager>(templateFactory_, kTemplateName, [] { return _instance != nullptr; });
  }
  return _instance;
}

void SoundManager::SetTemplateFactory(TemplateFactory factory) {
  templateFactory_ = std::move(factory);
}

void SoundManager::Awake() {
  _instance = this;
  const platform::Preferences& preferences = platform::Preferences::Shared();
  // Absent counts as on; a stored value other than 1 counts as off.
  _isEffectSound = preferences.GetInt(kEffectPreference, 1) == 1;
  _isBGM = preferences.GetInt(kBGMPreference, 1) == 1;
  // Emptied first, so that waking again does not append the sources twice and shift the positions.
  _audioSources.clear();
  for (platform::AudioSource* source : GetGameObject().GetComponentsInChildren<platform::AudioSource>(true)) {
    _audioSources.emplace_back(source);
  }
  if (platform::Engine* engine = platform::Engine::TryCurrent()) engine->DontDestroyOnLoad(&GetGameObject());
}

void SoundManager::OnDestroy() {
  // A manager that woke later has already taken over _instance; destroying the older one must not
  // clear it.
  if (_instance == this) _instance = nullptr;
}

platform::AudioSource* SoundManager::Source(std::size_t position) const {
  return position < _audioSources.size() ? _audioSources[position].Get() : nullptr;
}

void SoundManager::PlayEffect(EffectEnum effect) {
  if (!_isEffectSound) return;
  platform::AudioSource* source = Source(kEffectSource);
  std::shared_ptr<platform::AudioClip> clip = ClipAt(_effectClips, static_cast<int32_t>(effect));
  if (source != nullptr && clip) source->PlayOneShot(std::move(clip));
}

void SoundManager::PlayBGM(BGMEnum bgm) {
  const auto piece = static_cast<int32_t>(bgm);
  if (piece == _lastBGM) return;
  // Recorded before the source and the switch are tested, so repeating the same choice returns
  // early even while music is off.
  _lastBGM = piece;
  platform::AudioSource* source = Source(kMusicSource);
  if (source == nullptr) return;
  // Set even while music is off, because SetBGM(true) plays whatever clip the source holds.
  source->SetClip(ClipAt(_bgmClips, piece));
  if (!_isBGM) return;
  source->SetLoop(true);
  source->Play();
}

void SoundManager::StopBGM() {
  if (platform::AudioSource* source = Source(kMusicSource)) source->Stop();
  _lastBGM = kNoBGM;
}

void SoundManager::SetEffectSound(bool enable) {
  _isEffectSound = enable;
  platform::Preferences::Shared().SetInt(kEffectPreference, enable ? 1 : 0);
}

void SoundManager::SetBGM(bool enable) {
  _isBGM = enable;
  // Stored before the source is looked up, so the player's choice is kept even by a manager
  // without sources.
  platform::Preferences::Shared().SetInt(kBGMPreference, enable ? 1 : 0);
  platform::AudioSource* source = Source(kMusicSource);
  if (source == nullptr) return;
  if (!enable) {
    // _lastBGM stays as it is: choosing the same piece again while off changes nothing, and
    // switching on resumes it.
    source->Pause();
    return;
  }
  // Music always loops, also a piece chosen while music was off; a piece that already sounds goes on.
  source->SetLoop(true);
  if (!source->IsPlaying()) source->Play();
}

void SoundManager::SetHorseVolume(float volume) {
  if (platform::AudioSource* source = Source(kHorseSource)) source->SetVolume(volume);
}
