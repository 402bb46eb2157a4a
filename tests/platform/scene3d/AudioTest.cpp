/*
 * Drives AudioSource components against a NullAudioDevice, which makes no sound but keeps a record
 * for each voice it starts, with start time, stop time, volume and state. The fixture installs the
 * device globally before a test body runs, and the sources take it from there. Time moves only
 * when a test calls Advance, so a clip's end can be worked out exactly from its length and the
 * steps taken. The tests then compare two views of the same run: what the source reports through
 * IsPlaying and IsPaused, and what the device lists in PlayingClips and Records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene3d/AudioClip.h"
#include "platform/scene3d/AudioSource.h"
#include "platform/scene3d/NullAudioDevice.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class AudioTest : public ::testing::Test {
 protected:
  // The device is global state, so it must be set before the first Play and cleared again in
  // TearDown, or the next test would start with this one's device.
  void SetUp() override { SetAudioDevice(device_); }
  void TearDown() override { SetAudioDevice(nullptr); }

  AudioSource* MakeSource(const char* name = "Sound") {
    return engine_.CreateGameObject(name)->AddComponent<AudioSource>();
  }
  // Frames of 0.1 s of engine time, which the null device plays by.
  void Advance(double seconds) {
    // Rounds instead of truncating, so that a product falling just under a whole number does not
    // lose a frame. Amounts should be multiples of 0.1: 0.25 would become 3 frames, not two and a
    // half.
    engine_.StepFrames(static_cast<std::int64_t>(std::llround(seconds * 10.0)), 0.1);
  }
  double Now() const { return engine_.Clock().UnscaledTime(); }

  Engine engine_;
  std::shared_ptr<NullAudioDevice> device_ = std::make_shared<NullAudioDevice>();
  // The expected stop times below are worked out from these lengths: 30 s, 0.5 s and 2 s.
  std::shared_ptr<AudioClip> music_ = std::make_shared<AudioClip>("Lobby", 30.0f);
  std::shared_ptr<AudioClip> click_ = std::make_shared<AudioClip>("Click", 0.5f);
  std::shared_ptr<AudioClip> call_ = std::make_shared<AudioClip>("ReadyRace1", 2.0f);
};

TEST_F(AudioTest, OneShotsOverlapWhileALoopedClipKeepsPlaying) {
  AudioSource* music = MakeSource("Music");
  AudioSource* effects = MakeSource("Effects");
  music->SetClip(music_);
  music->SetLoop(true);
  music->Play();
  effects->PlayOneShot(click_);
  Advance(0.2);
  // This click starts at 0.2 and so ends at 0.7, overlapping the first, which runs from 0 to 0.5.
  // One-shots add voices; they do not replace the source's earlier ones.
  effects->PlayOneShot(click_);
  EXPECT_EQ(device_->PlayingClips(), (Names{"Lobby", "Click", "Click"}));
  EXPECT_TRUE(effects->IsPlaying());

  Advance(0.4);  // the first click has ended, the second still sounds
  EXPECT_EQ(device_->PlayingClips(), (Names{"Lobby", "Click"}));
  Advance(0.4);
  EXPECT_FALSE(effects->IsPlaying());
  Advance(60.0);  // twice the music's length: it loops
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(device_->PlayingClips(), (Names{"Lobby"}));

  // Voices that have ended stay in the records, in the order they were started: the music, the
  // click at 0, the click at 0.2. The looped voice has no stop time because it has not ended.
  const std::vector<PlayRecord> records = device_->Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].loop);
  EXPECT_FALSE(records[0].stopTime.has_value());
  EXPECT_NEAR(records[1].startTime, 0.0, 1e-9);
  EXPECT_NEAR(*records[1].stopTime, 0.5, 1e-9);
  EXPECT_NEAR(records[2].startTime, 0.2, 1e-9);
  EXPECT_NEAR(*records[2].stopTime, 0.7, 1e-9);
}

TEST_F(AudioTest, PauseAndResumeContinueWhereTheClipWas) {
  AudioSource* source = MakeSource();
  source->SetClip(call_);
  source->Play();
  source->PlayOneShot(click_);
  Advance(0.3);
  // Pause holds every voice of the source, the one-shot as well as the clip, so the device lists
  // nothing as playing.
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_TRUE(device_->PlayingClips().empty());

  Advance(5.0);  // paused time does not count
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  // The clock is now at 6.8 s, of which 5.0 s were paused, so 1.8 s have been played: the click is
  // over and the 2.0 s clip is not.
  Advance(1.5);
  EXPECT_EQ(device_->PlayingClips(), (Names{"ReadyRace1"}));
  Advance(0.3);  // past the 2.0 s of the clip
  EXPECT_FALSE(source->IsPlaying());

  const std::vector<PlayRecord> records = device_->Records();
  ASSERT_EQ(records.size(), 2u);
  // Each stop time is the clip's length plus the 5.0 s pause: 2.0 + 5.0 for the call and 0.5 + 5.0
  // for the click.
  EXPECT_NEAR(*records[0].stopTime, 7.0, 1e-6);
  EXPECT_NEAR(*records[1].stopTime, 5.5, 1e-6);
}

TEST_F(AudioTest, PlayResumesAPausedClipAndRestartsOtherwise) {
  AudioSource* source = MakeSource();
  source->SetClip(call_);
  source->Play();
  Advance(1.0);
  source->Pause();
  source->Play();  // resumes: no new voice
  EXPECT_EQ(device_->Records().size(), 1u);
  EXPECT_TRUE(source->IsPlaying());

  source->Play();  // while playing: from the beginning
  const std::vector<PlayRecord> records = device_->Records();
  ASSERT_EQ(records.size(), 2u);
  // Restarting stops the running voice at the current time and opens a second record; the new
  // voice is still sounding and has no stop time yet.
  EXPECT_NEAR(*records[0].stopTime, Now(), 1e-9);
  EXPECT_FALSE(records[1].stopTime.has_value());
}

TEST_F(AudioTest, NewClipWhilePausedStartsFromItsBeginning) {
  // Music switched off pauses the piece; a scene that asks for another piece sets it without playing,
  // and switching music on plays the new piece from the start.
  AudioSource* music = MakeSource("Music");
  music->SetClip(music_);
  music->Play();
  Advance(1.0);
  music->Pause();
  // Setting a different clip gives up the paused voice, which also ends the paused state.
  // Otherwise the Play below would resume the old piece instead of starting the new one.
  music->SetClip(call_);
  EXPECT_FALSE(music->IsPaused());
  Advance(1.0);
  music->Play();
  const std::vector<PlayRecord> records = device_->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].state, VoiceState::Stopped);
  EXPECT_EQ(records[1].clip, "ReadyRace1");
  // One second of music plus one second of silence: the new voice starts at 2.0, when Play is
  // called, not at 1.0, when the clip was set.
  EXPECT_NEAR(records[1].startTime, 2.0, 1e-6);
}

TEST_F(AudioTest, NewClipCutsTheOldOneAndStopSilencesEverything) {
  AudioSource* source = MakeSource();
  source->SetClip(call_);
  source->Play();
  source->SetClip(call_);  // the same clip: keeps playing
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(music_);  // a new clip stops the old one without starting
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->PlayOneShot(click_);
  EXPECT_EQ(device_->PlayingClips(), (Names{"Lobby", "Click"}));
  // Stop ends the one-shots along with the source's own clip.
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(device_->PlayingClips().empty());

  source->SetClip(nullptr);
  source->Play();  // no clip: nothing plays, at once
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TurningLoopOffLetsTheCurrentPassFinish) {
  AudioSource* source = MakeSource();
  source->SetClip(call_);
  source->SetLoop(true);
  source->Play();
  Advance(4.5);  // into the third pass
  // The change reaches the voice already playing. Passes of the 2 s clip end at 2, 4 and 6 s, so
  // from 4.5 s the voice still sounds at 5.9 and is over at 6.1, with its stop recorded at 6.0.
  source->SetLoop(false);
  Advance(1.4);
  EXPECT_TRUE(source->IsPlaying());
  Advance(0.2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_NEAR(*device_->Records()[0].stopTime, 6.0, 1e-6);
}

TEST_F(AudioTest, VolumeIsClampedAndReachesEveryVoice) {
  AudioSource* source = MakeSource();
  source->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(0.5f);
  source->SetClip(music_);
  source->Play();
  // The second argument scales this one voice on top of the source's volume: 0.5 x 0.5 = 0.25.
  source->PlayOneShot(click_, 0.5f);
  std::vector<PlayRecord> records = device_->Records();
  EXPECT_FLOAT_EQ(records[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(records[1].volume, 0.25f);

  source->SetVolume(0.8f);
  // The records are copied out of the device, so they must be fetched again to show the new
  // volume. The one-shot keeps its own factor through the change: 0.8 x 0.5 = 0.4.
  records = device_->Records();
  EXPECT_FLOAT_EQ(records[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(records[1].volume, 0.4f);
}

TEST_F(AudioTest, OnlyALiveSourcePlays) {
  AudioSource* source = MakeSource();
  source->SetClip(music_);
  source->Play();
  source->GetGameObject().SetActive(false);  // hiding stops it
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->PlayOneShot(click_);
  // Both calls on the hidden source are dropped, not queued: the only record is still the one from
  // before hiding.
  EXPECT_EQ(device_->Records().size(), 1u);

  source->SetPlayOnAwake(true);
  source->GetGameObject().SetActive(true);  // plays on showing
  EXPECT_TRUE(source->IsPlaying());
  // Showing starts a new voice; the one stopped by hiding is not picked up again.
  EXPECT_EQ(device_->Records().size(), 2u);
}

TEST_F(AudioTest, AnEmptyClipEndsAtOnce) {
  AudioSource* source = MakeSource();
  source->SetClip(std::make_shared<AudioClip>("Missing", -1.0f));
  // No engine step follows, so a clip without a positive length must count as ended as soon as it
  // is started.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VoicesStayOnTheDeviceTheyStartedOn) {
  AudioSource* source = MakeSource();
  source->SetClip(music_);
  source->Play();
  auto next = std::make_shared<NullAudioDevice>();
  SetAudioDevice(next);
  // Swapping the global device leaves the running voice alone; the source moves over only when it
  // starts its next voice.
  EXPECT_TRUE(source->IsPlaying());
  source->Play();  // the new device takes over; the old voice is stopped
  EXPECT_TRUE(device_->PlayingClips().empty());
  EXPECT_EQ(next->PlayingClips(), (Names{"Lobby"}));
}

TEST_F(AudioTest, NullDeviceForgetsOldVoicesInALongRun) {
  AudioSource* source = MakeSource();
  source->SetClip(music_);
  source->SetLoop(true);
  source->Play();
  // Zero-length clips end as they start, so these one-shots leave only finished voices behind,
  // three times as many as the device may keep. The looped music is the oldest voice, yet it must
  // outlast them because it is still sounding.
  for (std::size_t i = 0; i < 3 * NullAudioDevice::kMaxVoices; ++i) {
    source->PlayOneShot(std::make_shared<AudioClip>("Tick", 0.0f));
  }
  const std::vector<PlayRecord> records = device_->Records();
  EXPECT_LE(records.size(), NullAudioDevice::kMaxVoices);
  EXPECT_EQ(records.front().clip, "Lobby");  // still sounding, so kept
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace platform
