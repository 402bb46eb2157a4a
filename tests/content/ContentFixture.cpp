#include "tests/content/ContentFixture.h"

#include "app/GameTypes.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/UiEffectSound.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"

namespace content_test {
namespace {

void CopyBuiltBundle(std::string_view name, const std::filesystem::path& into) {
  const auto from = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
  const auto to = platform::BundlePath(into, name);
  ASSERT_TRUE(from && to) << name;
  std::filesystem::create_directories(to->parent_path());
  std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing);
}

// The built-in title texts as the build writes them beside the executable.
std::optional<std::string> BuiltInAsset(std::string_view name) {
  auto text = platform::ReadTextFile(std::filesystem::path(GALLOP_RESOURCE_DIR) /
                                     (std::string(name) + ".asset.json"));
  if (!text) return std::nullopt;
  return *text;
}

template <typename Manager>
TemplateFactory FactoryFor() {
  return [] {
    auto made = AssetBundleLoader::InstantiateAssetBundle(Manager::kBundleName, Manager::kTemplateName);
    EXPECT_TRUE(made) << made.Error();
    return made ? *made : nullptr;
  };
}

}  // namespace

ContentTest::ContentTest() {
  RegisterGameTypes();
  platform::SetPersistentDataFolder(folder.Path());
  platform::SetAudioDevice(audio);
  for (const char* bundle : kTestedBundles) CopyBuiltBundle(bundle, folder.Path());
  CopyBuiltBundle(LocalizationManager::kBundleName, folder.Path());

  EXPECT_TRUE(platform::ui::Screen::SetSize(1280, 720));
  canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::ui::Canvas>();

  LocalizationManager::SetBuiltInSource(BuiltInAsset);
  texts = LocalizationManager::Instance();
  texts->SetLanguage(eLanguage::English);
  const TableLoadReport report = texts->LoadLocalizationAsset();
  EXPECT_TRUE(report.Ok()) << report.errors.front();

  SoundManager::SetTemplateFactory(FactoryFor<SoundManager>());
  PortraitManager::SetTemplateFactory(FactoryFor<PortraitManager>());
  UiEffectSound::SetPlayer([](UiEffect effect) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(static_cast<EffectEnum>(effect));
  });
}

ContentTest::~ContentTest() {
  UiEffectSound::SetPlayer({});
  SoundManager::SetTemplateFactory({});
  PortraitManager::SetTemplateFactory({});
  LocalizationManager::SetBuiltInSource({});
  AssetBundleLoader::CloseAll();
  platform::SetAudioDevice(nullptr);
  platform::SetPersistentDataFolder({});
}

platform::GameObject* ContentTest::PlaceUnderCanvas(std::string_view bundle, std::string_view templateName) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, templateName, &canvas->GetTransform());
  EXPECT_TRUE(made) << made.Error();
  return made ? *made : nullptr;
}

platform::GameObject* ContentTest::Place(std::string_view bundle, std::string_view templateName) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, templateName);
  EXPECT_TRUE(made) << made.Error();
  return made ? *made : nullptr;
}

}  // namespace content_test
