#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/scene3d/AudioClip.h"
#include "platform/ui/Texture.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/ClipLevel.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ClipNames(const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
  std::vector<std::string> names;
  names.reserve(clips.size());
  for (const auto& clip : clips) names.push_back(clip ? clip->Name() : "(none)");
  return names;
}

using SoundTemplateTest = ContentTest;

// The manager made on first use is the template's: the clips in enumeration order, and the three
// sources, music, effects and horse, in that order on its object.
TEST_F(SoundTemplateTest, TheManagerCarriesItsClipsInEnumerationOrderAndThreeSources) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->Name(), "SoundManager");
  EXPECT_THAT(ClipNames(sound->_bgmClips), ElementsAre("BGM_Title", "BGM_Lobby", "BGM_Result"));
  EXPECT_THAT(ClipNames(sound->_effectClips),
              ElementsAre("Click", "PageChange", "Betting", "Reward", "GateOpen", "Coin", "CountDown"));

  const std::vector<platform::AudioSource*> sources =
      sound->GetGameObject().GetComponents<platform::AudioSource>();
  ASSERT_EQ(sources.size(), 3u);
  for (const platform::AudioSource* source : sources) EXPECT_FALSE(source->PlayOnAwake());
  EXPECT_TRUE(sources[0]->Loop());
  EXPECT_FALSE(sources[1]->Loop());
  ASSERT_NE(sources[2]->Clip(), nullptr);
  EXPECT_EQ(sources[2]->Clip()->Name(), "HorseGallop");
  EXPECT_THAT(audio->PlayingClips(), ::testing::IsEmpty());
}

// Each call reaches the source the game means: music loops on the first, effects overlap on the
// second, the race's slider sets the third.
TEST_F(SoundTemplateTest, MusicEffectsAndTheHorseChannelPlayOnTheirOwnSources) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  const std::vector<platform::AudioSource*> sources =
      sound->GetGameObject().GetComponents<platform::AudioSource>();
  ASSERT_EQ(sources.size(), 3u);

  sound->PlayBGM(BGMEnum::Lobby);
  sound->PlayEffect(EffectEnum::Click);
  sound->PlayEffect(EffectEnum::Coin);
  EXPECT_THAT(audio->PlayingClips(), ElementsAre("BGM_Lobby", "Click", "Coin"));
  EXPECT_TRUE(sources[0]->IsPlaying());
  EXPECT_TRUE(audio->Records().front().loop);

  sound->SetHorseVolume(0.25f);
  EXPECT_FLOAT_EQ(sources[2]->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.6f);
}

// Every clip is heard: it decodes at a playback rate and its loudest sample is well above silence.
// Effects are a moment long, the music pieces and the crowds long enough not to be heard repeating.
TEST_F(SoundTemplateTest, EveryClipIsAudibleAndOfItsLength) {
  struct Case {
    const char* bundle;
    const char* clip;
    float shortest;
    float longest;
  };
  const Case cases[] = {
      {"sound", "BGM_Title", 30, 90},
      {"sound", "BGM_Lobby", 30, 90},
      {"sound", "BGM_Result", 30, 90},
      {"sound", "Click", 0.02f, 1},
      {"sound", "PageChange", 0.02f, 1},
      {"sound", "Betting", 0.02f, 1},
      {"sound", "Reward", 0.02f, 1},
      {"sound", "GateOpen", 0.02f, 1},
      {"sound", "Coin", 0.02f, 1},
      {"sound", "CountDown", 0.02f, 1},
      {"sound", "HoofStart", 0.5f, 3},
      {"sound", "HorseGallop", 1, 10},
      {"map/stadium_01", "CrowdLoop", 15, 60},
      {"map/stadium_02", "CrowdLoop", 15, 60},
      {"map/stadium_03", "CrowdLoop", 15, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + "/" + c.clip);
    auto clip = AssetBundleLoader::LoadAssetBundle<platform::AudioClip>(c.bundle, c.clip);
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_GE((*clip)->Length(), c.shortest);
    EXPECT_LE((*clip)->Length(), c.longest);
    const ClipLevel level = MeasureClip((*clip)->EncodedData());
    EXPECT_THAT(level.sampleRate, ::testing::AnyOf(22050, 44100));
    EXPECT_GT(level.peak, 0.25f);
  }
}

// Each stadium has a crowd of its own.
TEST_F(SoundTemplateTest, EachStadiumHasItsOwnCrowd) {
  std::vector<std::vector<std::uint8_t>> crowds;
  for (const char* stadium : kStadiumBundles) {
    auto clip = AssetBundleLoader::LoadAssetBundle<platform::AudioClip>(stadium, "CrowdLoop");
    ASSERT_TRUE(clip) << stadium << ": " << clip.Error();
    crowds.push_back((*clip)->EncodedData());
  }
  EXPECT_TRUE(crowds[0] != crowds[1]);  // (not EXPECT_NE: it would print the whole files)
  EXPECT_TRUE(crowds[1] != crowds[2]);
  EXPECT_TRUE(crowds[0] != crowds[2]);
}

using PortraitTemplateTest = ContentTest;

// Portrait k is the picture "Portrait{k}", both through the manager and loaded by name; numbers past the
// last picture have none.
TEST_F(PortraitTemplateTest, PortraitNumbersMatchThePicturesOfTheSameName) {
  PortraitManager* portraits = PortraitManager::Instance();
  ASSERT_NE(portraits, nullptr);
  ASSERT_FALSE(portraits->_textures.empty());
  const auto count = static_cast<int32_t>(portraits->_textures.size());
  for (int32_t k = 1; k <= count; ++k) {
    const std::string name = "Portrait" + std::to_string(k);
    std::shared_ptr<platform::ui::Texture> picture = portraits->GetPortrait(k);
    ASSERT_NE(picture, nullptr) << k;
    EXPECT_EQ(picture->Name(), name);
    auto byName =
        AssetBundleLoader::LoadAssetBundle<platform::ui::Texture>(PortraitManager::kBundleName, name);
    ASSERT_TRUE(byName) << byName.Error();
    EXPECT_EQ(*byName, picture);
  }
  EXPECT_EQ(portraits->GetPortrait(count + 1), nullptr);
  EXPECT_FALSE(AssetBundleLoader::LoadAssetBundle(PortraitManager::kBundleName,
                                                  "Portrait" + std::to_string(count + 1)));
}

}  // namespace
}  // namespace content_test
