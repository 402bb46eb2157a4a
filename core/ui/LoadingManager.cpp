/*
 * Start does the immediate work and hands the rest to coroutines: LoadTargetScene ends the job
 * when the load succeeds, and otherwise starts ReturnToTitle. Both read the target from
 * LoadingInfo at the moment they use it, not when the scene starts.
 */
#include "core/ui/LoadingManager.h"

#include "core/ui/ErrorBoxController.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/text/Random.h"
#include "platform/ui/Graphic.h"

namespace {

constexpr std::string_view kCommonUiBundle = "commonui";
constexpr std::string_view kTitleScene = "Title";

}  // namespace

void LoadingManager::Start() {
  ShowRandomPicture();
  // Comes before the load coroutine, so it cannot close a bundle that the target scene opens.
  AssetBundleLoader::UnLoadAssetBundle();
  StartCoroutine(LoadTargetScene());
}

void LoadingManager::ShowRandomPicture() {
  platform::ui::RawImage* image = _loadingImage.Get();
  if (image == nullptr || _loadingTextures.empty()) return;
  const int32_t count = static_cast<int32_t>(_loadingTextures.size());
  // The index must stay below count (0 to 2 for three pictures), so this relies on RangeInt
  // leaving out its upper bound.
  const int32_t picture = platform::Random::Shared().RangeInt(0, count);
  image->SetTexture(_loadingTextures[static_cast<size_t>(picture)]);
}

platform::Routine LoadingManager::LoadTargetScene() {
  co_await platform::WaitForSeconds{kWaitSeconds};
  const platform::Status loaded = AssetBundleLoader::LoadAssetBundleScene(
      LoadingInfo::AssetBundleName(), LoadingInfo::SceneName(), platform::LoadSceneMode::Single);
  if (!loaded) {
    platform::LogError("Loading: cannot load scene '{}' of bundle '{}': {}", LoadingInfo::SceneName(),
                       LoadingInfo::AssetBundleName(), loaded.Error());
    StartCoroutine(ReturnToTitle());
  }
}

platform::Routine LoadingManager::ReturnToTitle() {
  platform::GameObject* root = _errorBoxRoot.Get();
  auto made = AssetBundleLoader::InstantiateAssetBundle(kCommonUiBundle, "ErrorMsgBox",
                                                        root != nullptr ? &root->GetTransform() : nullptr);
  if (made) {
    _errorBox = (*made)->GetComponent<ErrorBoxController>();
    if (ErrorBoxController* box = _errorBox.Get()) box->OnErrorBox(ErrorCode::UNKNOWN_ERR);
    // The weak reference is read again at each check: a box that was destroyed, or that has no
    // ErrorBoxController, ends the wait instead of blocking the way to the title.
    co_await platform::WaitUntil{[this] {
      const ErrorBoxController* box = _errorBox.Get();
      return box == nullptr || !box->GetGameObject().ActiveSelf();
    }};
  } else {
    platform::LogError("Loading: {}", made.Error());
  }
  // This also closes the game-scene bundle, which would otherwise stay open and be reused by the
  // next scene load.
  AssetBundleLoader::DiscardLocalCopy(LoadingInfo::AssetBundleName());
  const platform::Status title = platform::Engine::Current().LoadScene(kTitleScene);
  if (!title) platform::LogError("Loading: cannot go back to the title: {}", title.Error());
}
