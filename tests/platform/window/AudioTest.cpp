// The SDL2_mixer device on SDL's silent driver: voices start, loop, overlap, pause and end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/window/MixerAudioDevice.h"

namespace {

using platform::AudioClip;
using platform::VoiceState;
using platform::window::MixerAudioDevice;

// A mono 16-bit WAV of silence.
std::shared_ptr<AudioClip> Wav(float seconds) {
  const int rate = 22050;
  // For 0.1 s this gives 2205 samples, so 4410 data bytes and a file of 4454 bytes with its
  // 44-byte header.
  const auto samples = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
  const std::uint32_t dataBytes = samples * 2;
  std::vector<std::uint8_t> file;
  // WAV numbers are little-endian; shifting writes the low byte first whatever the host's own byte
  // order.
  const auto put32 = [&file](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto put16 = [&file](std::uint16_t v) {
    file.push_back(static_cast<std::uint8_t>(v & 0xFF));
    file.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Chunk names are exactly four characters, so the string's terminating zero is left out.
  const auto tag = [&file](const char* t) { file.insert(file.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own eight bytes (tag and size): 36 bytes of header remain, then
  // the samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  // Format 1 is uncompressed PCM; the 1 after it is the channel count.
  put16(1);
  put16(1);
  put32(rate);
  // Bytes per second, then bytes per sample frame, then bits per sample: all three must agree with
  // 16-bit mono.
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  // Zero is the silent level for signed 16-bit samples.
  file.resize(file.size() + dataBytes, 0);
  auto clip = std::make_shared<AudioClip>("silence", seconds);
  clip->SetEncodedData(std::move(file));
  return clip;
}

class WindowMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the device opens, since SDL picks its driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver, not even the dummy one";
  }

  // Waits (bounded) until the voice has stopped.
  bool EndsWithin(platform::VoiceId voice, int millis) {
    // Only the sleeps are counted, so 2000 means at most 200 looks and the real wait can run
    // longer. An unknown voice also reads as Stopped, so callers first make sure the voice really
    // started.
    for (int waited = 0; waited < millis; waited += 10) {
      device->Pump();
      if (device->State(voice) == VoiceState::Stopped) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::shared_ptr<MixerAudioDevice> device;
};

TEST_F(WindowMixerTest, LoopingMusicAndOverlappingOneShotsPlayTogether) {
  const auto music = Wav(0.1f);
  const auto shot = Wav(0.1f);
  const platform::VoiceId loop = device->Play(music, true, 0.5f);
  const platform::VoiceId first = device->Play(shot, false, 1.0f);
  const platform::VoiceId second = device->Play(shot, false, 1.0f);
  ASSERT_NE(loop, platform::kNoVoice);
  ASSERT_NE(first, platform::kNoVoice);
  ASSERT_NE(second, platform::kNoVoice);
  EXPECT_EQ(device->State(first), VoiceState::Playing);
  EXPECT_EQ(device->State(second), VoiceState::Playing);
  EXPECT_TRUE(EndsWithin(first, 2000));
  EXPECT_TRUE(EndsWithin(second, 2000));
  // The music went round more than once and plays on.
  EXPECT_EQ(device->State(loop), VoiceState::Playing);
  device->SetVolume(loop, 0.2f);
  // Stopping takes effect at once: the next check runs without a Pump or a wait.
  device->Stop(loop);
  EXPECT_EQ(device->State(loop), VoiceState::Stopped);
}

TEST_F(WindowMixerTest, PauseHoldsAVoiceAndEndingTheLoopLetsItFinish) {
  const platform::VoiceId voice = device->Play(Wav(0.1f), true, 1.0f);
  device->Pause(voice);
  EXPECT_EQ(device->State(voice), VoiceState::Paused);
  // A one-shot of the same length, started now, ends only once the mixer has played past the clip.
  const platform::VoiceId witness = device->Play(Wav(0.1f), false, 1.0f);
  ASSERT_NE(witness, platform::kNoVoice);
  ASSERT_TRUE(EndsWithin(witness, 2000));
  device->Pump();
  EXPECT_EQ(device->State(voice), VoiceState::Paused);
  device->Resume(voice);
  EXPECT_EQ(device->State(voice), VoiceState::Playing);
  // Without the loop the voice runs out by itself, with no call to Stop.
  device->SetLoop(voice, false);
  EXPECT_TRUE(EndsWithin(voice, 2000));
}

TEST_F(WindowMixerTest, UnplayableClipsGiveNoVoice) {
  EXPECT_EQ(device->Play(nullptr, false, 1.0f), platform::kNoVoice);
  // A length alone is not enough: this clip claims one second but carries no encoded data.
  EXPECT_EQ(device->Play(std::make_shared<AudioClip>("empty", 1.0f), false, 1.0f), platform::kNoVoice);
  auto garbage = std::make_shared<AudioClip>("garbage", 1.0f);
  garbage->SetEncodedData({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(device->Play(garbage, false, 1.0f), platform::kNoVoice);
  // Unknown voices are ignored.
  device->Stop(12345);
  EXPECT_EQ(device->State(12345), VoiceState::Stopped);
}

// A plain test without the fixture, whose SetUp would select the dummy driver and open a device.
TEST(WindowMixerOpenTest, NoAudioDeviceLeavesTheSilentDeviceInPlace) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const auto silent = platform::CurrentAudioDevice();
  EXPECT_EQ(MixerAudioDevice::Open(), nullptr);
  EXPECT_EQ(platform::CurrentAudioDevice(), silent);
  // A variable that was unset or empty comes back as "dummy".
  setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

TEST_F(WindowMixerTest, AudioSourcesPlayThroughTheInstalledDevice) {
  platform::Engine engine;
  // The installed device is shared by the whole process, so the previous one is put back at the
  // end. The checks between are EXPECTs, which do not leave the test early and skip that.
  auto previous = platform::SetAudioDevice(device);
  platform::GameObject* object = engine.CreateGameObject("Music");
  auto* source = object->AddComponent<platform::AudioSource>();
  source->SetClip(Wav(0.1f));
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  source->PlayOneShot(Wav(0.05f));
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  platform::SetAudioDevice(previous);
}

}  // namespace
