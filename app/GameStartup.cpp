/*
 * Wires the game to the engine before the first scene: types first, then the caller's asset
 * bindings, then the hooks through which managers, widgets and app services reach each other, and
 * the built-in scenes last. Its counterpart closes the asset bundles.
 */
#include "app/GameStartup.h"

#include "app/GameTypes.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UiEffectSound.h"
#include "core/util/AssetBundleLoader.h"
#include "online/signin/PlatformServices.h"
#include "platform/content/BuiltinResources.h"
#include "platform/engine/Reflection.h"

namespace gallop_app {
namespace {

// A manager's template, copied from its bundle; null (the manager then stands in bare) when the bundle
// is not there yet.
TemplateFactory FromBundle(std::string_view bundle, std::string_view name) {
  // The bundle is looked up at each call, so one that arrives later is still found. The captured
  // views own no text, so the names must outlive the factory.
  return [bundle, name]() -> platform::GameObject* {
    auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, name);
    return made ? *made : nullptr;
  };
}

}  // namespace

platform::Status ConfigureGame(platform::Engine& engine, const std::function<void()>& installAssetBindings) {
  RegisterGameTypes();
  if (installAssetBindings) installAssetBindings();

  SoundManager::SetTemplateFactory(FromBundle(SoundManager::kBundleName, SoundManager::kTemplateName));
  PortraitManager::SetTemplateFactory(
      FromBundle(PortraitManager::kBundleName, PortraitManager::kTemplateName));
  UiEffectSound::SetPlayer([](UiEffect effect) {
    // The two enums are matched by number and must keep the same values. Without a sound manager
    // the click is silent.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(static_cast<EffectEnum>(effect));
  });
  // Holds a reference, so the engine must outlive any quit request.
  PlatformServices::App().SetQuitHandler([&engine] { engine.Quit(); });

  return platform::BuiltInResources::RegisterScenes(engine);
}

void ShutDownGame() {
  AssetBundleLoader::CloseAll();
}

}  // namespace gallop_app
