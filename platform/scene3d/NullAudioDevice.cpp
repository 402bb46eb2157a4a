/*
 * Simulates audio playback with timestamps alone: no sound is made, and no timer or thread ends a
 * voice. Play appends a voice with the next id, and the control calls look it up by that id. A
 * clip that runs out is noticed lazily, when a lookup, a listing or a cleanup compares the voice's
 * computed end with the clock. That is why const queries may still change a voice's state.
 */
#include "platform/scene3d/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene3d/AudioClip.h"

namespace platform {

NullAudioDevice::NullAudioDevice(Clock clock) : clock_(std::move(clock)) {
  // Prune keeps the voices at kMaxVoices after each start, so playing never grows the storage.
  voices_.reserve(kMaxVoices + 1);
}

double NullAudioDevice::Now() const {
  // With neither a clock nor an engine time stands at 0, so a clip of positive length sounds until
  // it is stopped.
  if (clock_) return clock_();
  const Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? 0.0 : engine->Clock().UnscaledTime();
}

VoiceId NullAudioDevice::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!clip) return kNoVoice;
  Voice voice;
  voice.id = nextId_++;
  voice.clip = std::move(clip);
  voice.loop = loop;
  voice.volume = volume;
  voice.startTime = Now();
  voice.resumedAt = voice.startTime;
  voices_.push_back(std::move(voice));
  Prune();
  // The voice was moved into the list and pruning may shift or drop entries, so the id comes from
  // the counter.
  return nextId_ - 1;
}

void NullAudioDevice::Stop(VoiceId id) {
  Voice* voice = Find(id);
  // Find has already settled the voice, so one whose clip ran out keeps that earlier stop time.
  if (voice == nullptr || voice->state == VoiceState::Stopped) return;
  voice->state = VoiceState::Stopped;
  voice->stopTime = Now();
}

void NullAudioDevice::Pause(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->state != VoiceState::Playing) return;
  const double now = Now();
  // Banks the stretch just heard. A 3 s clip started at 10 and paused at 12 has 2 s banked;
  // resumed at 20, it ends at 21.
  voice->playedBeforeResume += now - voice->resumedAt;
  voice->state = VoiceState::Paused;
}

void NullAudioDevice::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->state != VoiceState::Paused) return;
  voice->resumedAt = Now();
  voice->state = VoiceState::Playing;
}

void NullAudioDevice::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) voice->volume = volume;
}

void NullAudioDevice::SetLoop(VoiceId id, bool loop) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->state == VoiceState::Stopped) return;
  if (voice->loop && !loop && voice->state == VoiceState::Playing) {
    // The current pass plays to its end: count only the part of it heard so far.
    const double now = Now();
    const double length = static_cast<double>(voice->clip->Length());
    const double heard = voice->playedBeforeResume + (now - voice->resumedAt);
    // A 3 s clip looped for 7.5 s is 1.5 s into its pass, so it ends 1.5 s from now; with the full
    // 7.5 s it would count as over at once. The length check avoids fmod by zero, which gives NaN.
    voice->playedBeforeResume = length > 0.0 ? std::fmod(heard, length) : 0.0;
    voice->resumedAt = now;
  }
  voice->loop = loop;
}

VoiceState NullAudioDevice::State(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice == nullptr ? VoiceState::Stopped : voice->state;
}

std::vector<PlayRecord> NullAudioDevice::Records() const {
  const double now = Now();
  std::vector<PlayRecord> records;
  records.reserve(voices_.size());
  for (Voice& voice : voices_) {
    Settle(voice, now);
    records.push_back(RecordOf(voice));
  }
  return records;
}

std::vector<std::string> NullAudioDevice::PlayingClips() const {
  const double now = Now();
  std::vector<std::string> names;
  for (Voice& voice : voices_) {
    Settle(voice, now);
    if (voice.state == VoiceState::Playing) names.push_back(voice.clip->Name());
  }
  return names;
}

void NullAudioDevice::ClearEnded() {
  const double now = Now();
  for (Voice& voice : voices_) Settle(voice, now);
  std::erase_if(voices_, [](const Voice& voice) { return voice.state == VoiceState::Stopped; });
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
  // The binary search relies on ascending ids: new voices go at the back and erasing keeps the
  // order.
  auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                             [](const Voice& voice, VoiceId wanted) { return voice.id < wanted; });
  if (it == voices_.end() || it->id != id) return nullptr;
  Settle(*it, Now());
  return &*it;
}

std::optional<double> NullAudioDevice::EndTime(const Voice& voice) {
  if (voice.loop || voice.state != VoiceState::Playing) return std::nullopt;
  const double left = static_cast<double>(voice.clip->Length()) - voice.playedBeforeResume;
  // The clock may move on between settling and pausing, banking slightly more than the clip's
  // length; the clamp keeps the end from falling before the resume.
  return voice.resumedAt + std::max(left, 0.0);
}

void NullAudioDevice::Settle(Voice& voice, double now) {
  const std::optional<double> end = EndTime(voice);
  if (end && now >= *end) {
    voice.state = VoiceState::Stopped;
    // Records the computed end, not the time of asking, so a late query does not alter the result.
    voice.stopTime = *end;
  }
}

PlayRecord NullAudioDevice::RecordOf(const Voice& voice) {
  PlayRecord record;
  record.voice = voice.id;
  record.clip = voice.clip->Name();
  record.loop = voice.loop;
  record.volume = voice.volume;
  record.startTime = voice.startTime;
  record.stopTime = voice.stopTime;
  record.state = voice.state;
  return record;
}

void NullAudioDevice::Prune() {
  if (voices_.size() <= kMaxVoices) return;
  const double now = Now();
  // Trims down to half the limit, so the scan does not recur at every start: at 1025 voices up to
  // 513 ended ones go, oldest first. Playing and paused voices stay.
  std::size_t excess = voices_.size() - kMaxVoices / 2;
  std::erase_if(voices_, [&](Voice& voice) {
    if (excess == 0) return false;
    Settle(voice, now);
    if (voice.state != VoiceState::Stopped) return false;
    --excess;
    return true;
  });
}

}  // namespace platform
