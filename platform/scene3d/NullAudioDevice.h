#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene3d/AudioDevice.h"

namespace platform {

// What the null device was asked to play: one record per voice.
struct PlayRecord {
  VoiceId voice = kNoVoice;
  std::string clip;
  bool loop = false;
  float volume = 1.0f;  // the latest volume set
  double startTime = 0.0;
  // When the voice was stopped or its clip ran out; empty while it still sounds (or is paused).
  std::optional<double> stopTime;
  VoiceState state = VoiceState::Stopped;
};

// A silent device that keeps time: a clip that does not loop plays for its length of (unpaused) time on
// the device's clock, so "is it still playing" behaves as with real output. Tests inspect the records.
class NullAudioDevice final : public IAudioDevice {
 public:
  using Clock = std::function<double()>;
  // Past this many voices the oldest ended ones are forgotten, so a long run does not grow without end.
  static constexpr std::size_t kMaxVoices = 1024;

  // The clock in seconds; by default the current engine's unscaled time (0 without an engine).
  explicit NullAudioDevice(Clock clock = {});

  VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  VoiceState State(VoiceId voice) const override;

  // Every remembered voice in the order started, as of now.
  std::vector<PlayRecord> Records() const;
  // The clip names of the voices sounding now (not paused), in the order started.
  std::vector<std::string> PlayingClips() const;
  // Forgets the voices that have ended.
  void ClearEnded();

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    double startTime = 0.0;
    double playedBeforeResume = 0.0;  // seconds of the clip heard before the latest (re)start
    double resumedAt = 0.0;
    VoiceState state = VoiceState::Playing;
    std::optional<double> stopTime;
  };

  double Now() const;
  // The voice, settled as of now; null when unknown or forgotten.
  Voice* Find(VoiceId voice) const;
  // The time a playing voice that does not loop runs out, if it does.
  static std::optional<double> EndTime(const Voice& voice);
  // Playing voices whose clip ran out are marked as stopped.
  static void Settle(Voice& voice, double now);
  static PlayRecord RecordOf(const Voice& voice);
  void Prune();

  Clock clock_;
  mutable std::vector<Voice> voices_;  // ascending ids; settling is bookkeeping, not a change
  VoiceId nextId_ = 1;
};

}  // namespace platform
