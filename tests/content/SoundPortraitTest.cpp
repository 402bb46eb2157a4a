#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/ui/Texture.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ClipNames(const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
  std::vector<std::string> names;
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

// Every clip lasts a moment and the music pieces long enough to loop.
TEST_F(SoundTemplateTest, ClipsAreShortEffectsAndLoopableMusic) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  for (const auto& clip : sound->_effectClips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.02f) << clip->Name();
    EXPECT_LT(clip->Length(), 1.0f) << clip->Name();
  }
  for (const auto& clip : sound->_bgmClips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 1.0f) << clip->Name();
  }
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
