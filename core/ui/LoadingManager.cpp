#include "core/ui/LoadingManager.h"

#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "platform/engine/Log.h"
#include "platform/text/Random.h"
#include "platform/ui/Graphic.h"

void LoadingManager::Start() {
  ShowRandomPicture();
  AssetBundleLoader::UnLoadAssetBundle();
  StartCoroutine(LoadTargetScene());
}

void LoadingManager::ShowRandomPicture() {
  platform::ui::RawImage* image = _loadingImage.Get();
  if (image == nullptr || _loadingTextures.empty()) return;
  const int32_t count = static_cast<int32_t>(_loadingTextures.size());
  const int32_t picture = platform::Random::Shared().RangeInt(0, count);
  image->SetTexture(_loadingTextures[static_cast<size_t>(picture)]);
}

platform::Routine LoadingManager::LoadTargetScene() {
  co_await platform::WaitForSeconds{kWaitSeconds};
  const platform::Status loaded = AssetBundleLoader::LoadAssetBundleScene(
      LoadingInfo::AssetBundleName(), LoadingInfo::SceneName(), platform::LoadSceneMode::Single);
  if (!loaded) {
    platform::LogError("Loading: cannot load scene '{}' of bundle '{}': {}", LoadingInfo::SceneName(),
                       LoadingInfo::AssetBundleName(), loaded.Message());
  }
}
