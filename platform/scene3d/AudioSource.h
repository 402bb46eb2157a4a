#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/scene3d/AudioDevice.h"

namespace platform {

class AudioClip;
class TypeRegistry;

// Plays clips on the current audio device: one main clip (Play, with loop) and any number of
// overlapping one-shots. Only a live source plays; disabling it (or hiding its object) stops everything
// it plays, and enabling it again starts the main clip when playOnAwake is set.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> Clip() const { return clip_; }
  // A different clip stops the main clip (a paused one too); setting the same clip changes nothing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return loop_; }
  // Applies to the main clip at once, also while it plays.
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // Clamped to 0..1 (a non-finite value is ignored); applies to everything playing.
  void SetVolume(float volume);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Resumes when paused; otherwise starts the main clip from its beginning (nothing without a clip).
  void Play();
  // Plays the clip once beside whatever plays, at Volume() × volumeScale. Loop does not apply.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Pauses the main clip and the one-shots; Play or UnPause resumes them where they were.
  void Pause();
  void UnPause();
  // Stops the main clip and the one-shots.
  void Stop();
  // The main clip or a one-shot is sounding (paused ones are not).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float volumeScale = 1.0f;
  };

  // The device this source's voices live on: the current one, or the one they were started on.
  IAudioDevice& Device();
  // The current device; voices on an earlier device are stopped first.
  IAudioDevice& DeviceForNewVoice();
  // Content may wire any number; the device gets 0..1.
  float ClampedVolume() const;
  void DropEndedOneShots();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnAwake_ = false;

  std::shared_ptr<IAudioDevice> device_;
  VoiceId mainVoice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
};

}  // namespace platform
