/*
 * Plays one main voice and overlapping one-shots through a shared audio device. The source
 * remembers the device its voices were started on, since voice ids mean something only there, and
 * moves to the current device when it starts a new voice. One paused_ flag covers the main voice
 * and the one-shots together. Voices end on their own, so code asks the device for their state
 * rather than trusting a stored id.
 */
#include "platform/scene3d/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/AudioClip.h"

namespace platform {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (mainVoice_ != kNoVoice) {
    Device().Stop(mainVoice_);
    mainVoice_ = kNoVoice;
  }
  // Paused one-shots still need the flag, or UnPause would return early and leave them paused.
  if (oneShots_.empty()) paused_ = false;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (mainVoice_ != kNoVoice) Device().SetLoop(mainVoice_, loop);
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    LogWarning("audio source '{}': volume {} ignored", HasGameObject() ? Name() : "", volume);
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Without a device there are no voices to adjust; the stored volume applies when one starts.
  if (!device_) return;
  if (mainVoice_ != kNoVoice) device_->SetVolume(mainVoice_, volume_);
  // Each one-shot keeps its own scale, so volume 0.5 with scale 0.5 plays at 0.25.
  for (const OneShot& shot : oneShots_) device_->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    LogWarning("audio source '{}' cannot play while disabled or inactive", HasGameObject() ? Name() : "");
    return;
  }
  // A paused source resumes instead of restarting. If only one-shots were paused, or the main
  // voice has ended, it goes on to start the clip.
  if (paused_) {
    UnPause();
    if (mainVoice_ != kNoVoice && Device().State(mainVoice_) != VoiceState::Stopped) return;
  }
  // Comes before the mainVoice_ test, because changing devices stops the old voices and clears the
  // id.
  IAudioDevice& device = DeviceForNewVoice();
  if (mainVoice_ != kNoVoice) device.Stop(mainVoice_);
  mainVoice_ = kNoVoice;
  if (clip_) mainVoice_ = device.Play(clip_, loop_, ClampedVolume());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    LogWarning("audio source '{}' cannot play while disabled or inactive", HasGameObject() ? Name() : "");
    return;
  }
  if (!clip) return;
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) volumeScale = 0.0f;
  IAudioDevice& device = DeviceForNewVoice();
  // Pruning before each new shot keeps the list from collecting ended voices.
  DropEndedOneShots();
  const VoiceId voice = device.Play(std::move(clip), false, ClampedVolume() * volumeScale);
  if (voice != kNoVoice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Pause() {
  if (!device_) return;
  bool paused = false;
  auto pause = [&](VoiceId voice) {
    if (device_->State(voice) != VoiceState::Playing) return;
    device_->Pause(voice);
    paused = true;
  };
  if (mainVoice_ != kNoVoice) pause(mainVoice_);
  for (const OneShot& shot : oneShots_) pause(shot.voice);
  // Set only if something was playing, so pausing a silent source does not turn the next Play into
  // a resume. A second Pause keeps the flag.
  paused_ = paused_ || paused;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!device_) return;
  if (mainVoice_ != kNoVoice) device_->Resume(mainVoice_);
  for (const OneShot& shot : oneShots_) device_->Resume(shot.voice);
}

void AudioSource::Stop() {
  paused_ = false;
  if (!device_) return;
  if (mainVoice_ != kNoVoice) device_->Stop(mainVoice_);
  mainVoice_ = kNoVoice;
  for (const OneShot& shot : oneShots_) device_->Stop(shot.voice);
  oneShots_.clear();
}

// Paused voices do not count as playing.
bool AudioSource::IsPlaying() const {
  if (!device_) return false;
  if (mainVoice_ != kNoVoice && device_->State(mainVoice_) == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return device_->State(shot.voice) == VoiceState::Playing; });
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Forgets the voices as well, so enabling again starts the clip from its beginning, if at all.
  Stop();
}

IAudioDevice& AudioSource::Device() {
  if (!device_) device_ = CurrentAudioDevice();
  return *device_;
}

IAudioDevice& AudioSource::DeviceForNewVoice() {
  std::shared_ptr<IAudioDevice> current = CurrentAudioDevice();
  // Must run while device_ is still the old device, as Stop sends the old ids there.
  if (device_ && device_ != current) Stop();  // voices never span two devices
  device_ = std::move(current);
  return *device_;
}

// Clamps again because the reflected volume field can be written without SetVolume.
float AudioSource::ClampedVolume() const {
  return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::DropEndedOneShots() {
  if (!device_) return;
  std::erase_if(oneShots_,
                [&](const OneShot& shot) { return device_->State(shot.voice) == VoiceState::Stopped; });
}

void AudioSource::Register(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("volume", &AudioSource::volume_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace platform
