/*
 * Plays clips on a fixed set of mixer channels, where slot i of channels_ describes mixer channel
 * i. Play decodes the clip or finds it in the cache, starts it on a free channel and hands out a
 * fresh id; the other calls look that id up through ChannelOf and do nothing once the voice has
 * ended. Pump has to run regularly, because it alone clears the slots of voices that ended by
 * themselves, which lets go of their clips, and then frees chunks whose clips are gone.
 */
#include "platform/window/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/scene3d/AudioClip.h"

namespace platform::window {
namespace {

// Maps 0 to 1 onto the mixer's range and clamps the rest: 0.5 gives 64 of 128, and 3.0 gives 128.
// NaN and infinities give full volume, since rounding them to an integer has no defined result.
int MixerVolume(float volume) {
  if (!std::isfinite(volume)) return MIX_MAX_VOLUME;
  const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  return static_cast<int>(std::lround(clamped * static_cast<float>(MIX_MAX_VOLUME)));
}

}  // namespace

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no audio: {}", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogWarning("no audio: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::MixerAudioDevice() : channels_(kChannels) {}

MixerAudioDevice::~MixerAudioDevice() {
  // Channels read straight from the chunks' memory, so they stop before the chunks are freed, and
  // the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [key, decoded] : decoded_) Mix_FreeChunk(decoded.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Shuts SDL down entirely only if no other subsystem, such as video, is still in use.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = decoded_.find(clip.get());
  if (found != decoded_.end()) {
    // The key is a bare address, which a new clip may get after an old one died. Comparing the
    // locked weak pointer tells them apart; a stale chunk is freed and the new clip decoded.
    if (found->second.clip.lock() == clip) return found->second.chunk;
    Mix_FreeChunk(found->second.chunk);
    decoded_.erase(found);
  }
  const std::vector<std::uint8_t>& encoded = clip->EncodedData();
  if (encoded.empty()) return nullptr;
  // SDL reads these bytes in place without copying, so the clip has to outlive the load. The chunk
  // holds its own decoded samples afterwards.
  SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  // Closed here: the mixer leaves the source open when it does not recognise the format.
  Mix_Chunk* chunk = source == nullptr ? nullptr : Mix_LoadWAV_RW(source, 0);
  if (source != nullptr) SDL_RWclose(source);
  if (chunk == nullptr) {
    LogWarning("sound '{}' cannot be played: {}", clip->Name(), Mix_GetError());
    return nullptr;
  }
  decoded_.emplace(clip.get(), Decoded{clip, chunk});
  return chunk;
}

VoiceId MixerAudioDevice::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return kNoVoice;
  // The mixer picks a free channel and returns -1 when all are busy, so a new sound never cuts off
  // a running one.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return kNoVoice;
  Mix_Volume(channel, MixerVolume(volume));
  const VoiceId id = nextVoice_++;
  // Overwrites what a finished voice left in this slot, so its old id is no longer found.
  channels_[static_cast<std::size_t>(channel)] = Voice{id, std::move(clip), loop, false, loop};
  return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].id != voice) continue;
    const int channel = static_cast<int>(i);
    // The slot may still name a voice that has ended since the last Pump, so the mixer is asked
    // too. A paused voice counts as present.
    if (Mix_Playing(channel) == 0 && !channels_[i].paused) return -1;
    return channel;
  }
  return -1;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<std::size_t>(channel)] = Voice{};
}

void MixerAudioDevice::Pause(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_Pause(channel);
  channels_[static_cast<std::size_t>(channel)].paused = true;
}

void MixerAudioDevice::Resume(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_Resume(channel);
  channels_[static_cast<std::size_t>(channel)].paused = false;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

// Switching looping on only sets the flag: the current pass plays out and Pump then restarts the
// channel. Switching it off has to act on the mixer if the channel repeats endlessly.
void MixerAudioDevice::SetLoop(VoiceId voice, bool loop) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Voice& state = channels_[static_cast<std::size_t>(channel)];
  state.loop = loop;
  if (!loop && state.loopsInMixer) {
    // The mixer cannot turn endless repeats into a count; stop the voice once one more pass has played.
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    double bytesPerSecond = 0.0;
    if (Mix_QuerySpec(&frequency, &format, &channelCount) != 0) {
      bytesPerSecond =
          static_cast<double>(frequency) * channelCount * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
    }
    // Length of one pass from the decoded size: at 44100 Hz, two channels and 16 bits, a second
    // takes 176400 bytes, so a chunk of 352800 bytes gives 2000 ms.
    const int passMs = chunk == nullptr || bytesPerSecond <= 0.0
                           ? 1
                           : static_cast<int>(static_cast<double>(chunk->alen) / bytesPerSecond * 1000.0);
    // At least 1 ms, because the mixer takes zero or less as removing the time limit.
    Mix_ExpireChannel(channel, passMs > 0 ? passMs : 1);
    state.loopsInMixer = false;
  }
}

VoiceState MixerAudioDevice::State(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  if (channel < 0) return VoiceState::Stopped;
  return channels_[static_cast<std::size_t>(channel)].paused ? VoiceState::Paused : VoiceState::Playing;
}

void MixerAudioDevice::Pump() {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Voice& voice = channels_[i];
    if (voice.id == kNoVoice || voice.paused) continue;
    const int channel = static_cast<int>(i);
    if (Mix_Playing(channel) != 0) continue;
    // Looping was asked for after a start without repeats. The same chunk is started again on the
    // same channel, so the voice keeps its id; if that fails, the slot is cleared.
    if (voice.loop && !voice.loopsInMixer) {
      if (Mix_Chunk* chunk = Mix_GetChunk(channel);
          chunk != nullptr && Mix_PlayChannel(channel, chunk, -1) == channel) {
        voice.loopsInMixer = true;
        continue;
      }
    }
    voice = Voice{};
  }
  // Runs after the slots are cleared, so a clip whose last owner was a finished voice is freed in
  // the same call.
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    // Voices hold their clip, so a chunk whose clip is gone no longer sounds.
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = decoded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::window
