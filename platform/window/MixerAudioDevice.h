#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/AudioDevice.h"

struct Mix_Chunk;

namespace platform::window {

// Plays audio sources through SDL2_mixer: each voice is a mixer channel, so music loops while one-shots
// overlap it. Clips are decoded (OGG or WAV) once and kept while the clip lives.
class MixerAudioDevice final : public IAudioDevice {
 public:
  // Null (logged) when no audio device opens: the game then keeps the silent device.
  static std::shared_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  VoiceState State(VoiceId voice) const override;

  // Once a frame: restarts voices whose looping was switched on after they started, frees decoded
  // clips that are gone and no longer sound.
  void Pump();

 private:
  static constexpr int kChannels = 32;

  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;  // kept while it sounds, one-shots of a temporary clip too
    bool loop = false;
    bool paused = false;
    bool loopsInMixer = false;  // started with endless repeats
  };
  struct Decoded {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioDevice();
  // The channel playing the voice, or -1 when it has ended.
  int ChannelOf(VoiceId voice) const;
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

  std::vector<Voice> channels_;  // one per mixer channel
  std::unordered_map<const AudioClip*, Decoded> decoded_;
  VoiceId nextVoice_ = 1;
};

}  // namespace platform::window
