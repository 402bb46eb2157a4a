/*
 * Checks the sound manager from its creation to the clips it starts. The fixture describes a
 * manager with named clips and three audio sources, and a factory copies that template whenever
 * Instance() finds no living manager. The tests drive the manager and then look from outside: at
 * the silent device's records for what was started or is still playing, at the preferences file
 * for what was saved, and at the copy counter for how often a manager was made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/storage/Preferences.h"
#include "tests/core/sound/SoundFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::shared_ptr<platform::AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_shared<platform::AudioClip>(name, seconds);
}

// ManagerFixture is a base, so the folder, the audio device and the component types are ready
// before the engine member is built, and they are withdrawn only after it is gone.
class SoundManagerTest : public ::testing::Test, protected ManagerFixture {
 protected:
  SoundManagerTest() {
    // As the bundle holds it: the manager on the root, one child per source in channel order.
    auto* manager = template_->AddComponent<SoundManager>();
    // Clips are picked by position, so both lists follow the order of their enums: BGMEnum::Lobby
    // has to reach the second piece here.
    manager->_bgmClips = {Clip("Title", 90.0f), Clip("Lobby", 120.0f), Clip("Result", 60.0f)};
    for (const char* effect : {"Click", "PageChange", "Betting", "Reward", "GateOpen", "Coin", "CountDown"}) {
      manager->_effectClips.push_back(Clip(effect, 0.5f));
    }
    // All three sources start at 0.8, so a volume set on one of them stands out against the other
    // two.
    for (const char* channel : {"BGM", "Effect", "Horse"}) {
      template_->CreateChild(channel)->AddComponent<platform::AudioSource>()->SetVolume(0.8f);
    }
    SoundManager::SetTemplateFactory([this] {
      ++copies;
      return engine.Instantiate(*template_);
    });
  }
  ~SoundManagerTest() override { SoundManager::SetTemplateFactory({}); }

  // Goes through Instance() and so makes the manager if there is none yet. The name has to be one
  // of the template's children: "BGM", "Effect" or "Horse".
  platform::AudioSource* Channel(const char* name) const {
    return SoundManager::Instance()
        ->GetTransform()
        .Find(name)
        ->GetGameObject()
        .GetComponent<platform::AudioSource>();
  }
  // Opens the file anew instead of asking the shared preferences, so a value counts only once it
  // has reached the disk. An absent key gives nullopt, which keeps it apart from a stored 0.
  std::optional<int32_t> Stored(const char* key) const {
    platform::Preferences onDisk(PreferencesFile());
    if (!onDisk.HasKey(key)) return std::nullopt;
    return onDisk.GetInt(key);
  }
  // Lists each start in order, including clips that have stopped since, while PlayingClips() on
  // the device shows only what sounds now.
  std::vector<std::string> StartedClips() const {
    std::vector<std::string> clips;
    for (const platform::PlayRecord& record : device->Records()) clips.push_back(record.clip);
    return clips;
  }

  platform::Engine engine;
  std::unique_ptr<platform::GameObject> template_ = std::make_unique<platform::GameObject>("SoundManager");
  int copies = 0;
};

TEST_F(SoundManagerTest, MadeOnceFromTheTemplateAndKeptAcrossScenes) {
  SoundManager* manager = SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(copies, 1);
  // Living in the persistent scene is what lets the manager survive the LoadScene below.
  EXPECT_EQ(manager->GetGameObject().GetScene(), &engine.PersistentScene());

  engine.RegisterScene("Lobby", [](platform::Scene&) { return platform::Status::Ok(); });
  ASSERT_TRUE(engine.LoadScene("Lobby").IsOk());
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(copies, 1);

  engine.Destroy(&manager->GetGameObject());
  ASSERT_NE(SoundManager::Instance(), nullptr);
  EXPECT_EQ(copies, 2);
}

TEST_F(SoundManagerTest, SwitchesComeFromStoredPreferencesAbsentMeaningOn) {
  struct Case {
    std::optional<int32_t> bgm;
    std::optional<int32_t> effect;
    bool isBGM;
    bool isEffectSound;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, true},
      {0, 1, false, true},
      {1, 0, true, false},
      {0, 0, false, false},
  };
  for (const Case& c : cases) {
    platform::Preferences& preferences = platform::Preferences::Shared();
    preferences.DeleteAll();
    if (c.bgm) preferences.SetInt("BGM", *c.bgm);
    if (c.effect) preferences.SetInt("EffectSound", *c.effect);
    // The switches are read when a manager is made, so the old one has to go after the preferences
    // are set. In the first round this call makes a manager just to destroy it; later it removes
    // the one from the round before.
    if (SoundManager* old = SoundManager::Instance()) engine.Destroy(&old->GetGameObject());

    SoundManager* manager = SoundManager::Instance();
    EXPECT_EQ(manager->IsBGM(), c.isBGM);
    EXPECT_EQ(manager->IsEffectSound(), c.isEffectSound);
  }
}

TEST_F(SoundManagerTest, FirstStartStoresNothingUntilTheSwitchesChange) {
  SoundManager* manager = SoundManager::Instance();
  manager->PlayBGM(BGMEnum::Title);
  manager->PlayEffect(EffectEnum::Click);
  // Playing reads the switches but must not write them, so both keys are still absent.
  EXPECT_EQ(Stored("BGM"), std::nullopt);
  EXPECT_EQ(Stored("EffectSound"), std::nullopt);

  manager->SetBGM(false);
  EXPECT_EQ(Stored("BGM"), 0);
  manager->SetEffectSound(false);
  EXPECT_EQ(Stored("EffectSound"), 0);
  manager->SetEffectSound(true);
  EXPECT_EQ(Stored("EffectSound"), 1);

  // The next start reads them back.
  engine.Destroy(&manager->GetGameObject());
  EXPECT_FALSE(SoundManager::Instance()->IsBGM());
  EXPECT_TRUE(SoundManager::Instance()->IsEffectSound());
}

TEST_F(SoundManagerTest, TheSamePieceAskedTwiceDoesNotRestart) {
  SoundManager* manager = SoundManager::Instance();
  manager->PlayBGM(BGMEnum::Lobby);
  manager->PlayBGM(BGMEnum::Lobby);
  ASSERT_THAT(StartedClips(), ElementsAre("Lobby"));
  EXPECT_TRUE(device->Records()[0].loop);
  EXPECT_TRUE(Channel("BGM")->IsPlaying());

  manager->PlayBGM(BGMEnum::Result);
  // A different piece replaces the one playing, so two pieces never sound together.
  EXPECT_THAT(device->PlayingClips(), ElementsAre("Result"));

  // After a stop the same piece starts again from its beginning.
  manager->StopBGM();
  EXPECT_THAT(device->PlayingClips(), IsEmpty());
  manager->PlayBGM(BGMEnum::Result);
  EXPECT_THAT(StartedClips(), ElementsAre("Lobby", "Result", "Result"));
  EXPECT_THAT(device->PlayingClips(), ElementsAre("Result"));
}

TEST_F(SoundManagerTest, WithMusicOffThePieceIsChosenAndPlaysWhenMusicComesOn) {
  SoundManager* manager = SoundManager::Instance();
  manager->SetBGM(false);
  manager->PlayBGM(BGMEnum::Lobby);
  // The choice is remembered although nothing starts, which is why SetBGM(true) below can begin
  // "Lobby" without another PlayBGM.
  EXPECT_THAT(StartedClips(), IsEmpty());

  manager->SetBGM(true);
  ASSERT_THAT(device->PlayingClips(), ElementsAre("Lobby"));
  EXPECT_TRUE(device->Records()[0].loop);

  // Off pauses the piece and on resumes it: no second voice, also when on is asked twice.
  manager->SetBGM(false);
  EXPECT_THAT(device->PlayingClips(), IsEmpty());
  manager->SetBGM(true);
  manager->SetBGM(true);
  EXPECT_THAT(StartedClips(), ElementsAre("Lobby"));
  EXPECT_THAT(device->PlayingClips(), ElementsAre("Lobby"));
}

TEST_F(SoundManagerTest, EffectsOverlapAndEffectsOffPlaysNothing) {
  SoundManager* manager = SoundManager::Instance();
  manager->PlayEffect(EffectEnum::Click);
  manager->PlayEffect(EffectEnum::Coin);
  // The second effect does not cut off the first: both clips are still sounding, in the order they
  // were started.
  EXPECT_THAT(device->PlayingClips(), ElementsAre("Click", "Coin"));
  EXPECT_FALSE(Channel("BGM")->IsPlaying());

  manager->SetEffectSound(false);
  manager->PlayEffect(EffectEnum::Reward);
  EXPECT_THAT(StartedClips(), ElementsAre("Click", "Coin"));

  // An effect number without a clip is ignored.
  manager->SetEffectSound(true);
  // The seven clips have the numbers 0 to 6, so 7 is the first one past the end and -1 lies below
  // the start.
  manager->PlayEffect(static_cast<EffectEnum>(7));
  manager->PlayEffect(static_cast<EffectEnum>(-1));
  EXPECT_THAT(StartedClips(), ElementsAre("Click", "Coin"));
}

TEST_F(SoundManagerTest, HorseVolumeSetsTheThirdSourceOnly) {
  SoundManager* manager = SoundManager::Instance();
  manager->SetHorseVolume(0.25f);
  EXPECT_FLOAT_EQ(Channel("Horse")->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(Channel("BGM")->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(Channel("Effect")->Volume(), 0.8f);
  // A volume above the range is held at its upper end: 3.0 becomes 1.0.
  manager->SetHorseVolume(3.0f);
  EXPECT_FLOAT_EQ(Channel("Horse")->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, WithoutAUsableTemplateASilentManagerStandsIn) {
  const auto notAManager = std::make_unique<platform::GameObject>("NotASoundManager");
  // The first round has no factory at all; the second has one whose copy carries no SoundManager.
  for (const bool broken : {false, true}) {
    if (broken) {
      SoundManager::SetTemplateFactory([&] { return engine.Instantiate(*notAManager); });
    } else {
      SoundManager::SetTemplateFactory({});
    }
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->PlayBGM(BGMEnum::Title);
    manager->PlayEffect(EffectEnum::Click);
    manager->SetHorseVolume(0.5f);
    manager->SetBGM(true);
    EXPECT_THAT(StartedClips(), IsEmpty());
    engine.Destroy(&manager->GetGameObject());
  }
  // The copy without a manager is not left behind.
  EXPECT_EQ(engine.Find("NotASoundManager"), nullptr);
}

}  // namespace
