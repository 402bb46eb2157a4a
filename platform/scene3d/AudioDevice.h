#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

// Where sounds go: one voice per playing clip. The headless NullAudioDevice records what it is asked to
// play; a mixer backend plugs in behind the same interface. Main thread only.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // Starts the clip from its beginning; kNoVoice when it cannot be played.
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
  // Each of these ignores a voice that has ended or is unknown.
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Stopped once the voice was stopped or its clip ran out without looping, and for unknown voices.
  virtual VoiceState State(VoiceId voice) const = 0;
};

// The device that audio sources start their voices on. Until one is set, a NullAudioDevice made on first
// use. Replacing it leaves voices already started on the old device to that device.
std::shared_ptr<IAudioDevice> CurrentAudioDevice();
// Installs a device (null restores a fresh NullAudioDevice) and returns the previous one.
std::shared_ptr<IAudioDevice> SetAudioDevice(std::shared_ptr<IAudioDevice> device);

}  // namespace platform
