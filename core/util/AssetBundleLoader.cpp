/*
 * Resolves a bundle name to a file in the persistent-data folder, opens it and passes the request
 * on to the bundle. Assets and template copies go through OpenBundle, which reuses what the map
 * holds; scenes keep their bundle in one of two slots, filled straight from OpenFile. That keeps
 * the scene bundles out of the map, so clearing the map does not touch the game-scene one. Errors
 * travel back to the caller as values.
 */
#include "core/util/AssetBundleLoader.h"

#include <vector>

#include "platform/content/BundleName.h"
#include "platform/storage/AppFolders.h"

// Opens the file anew at each call and stores nothing; keeping the result is the caller's part.
platform::Loaded<std::shared_ptr<platform::Bundle>> AssetBundleLoader::OpenFile(
    std::string_view assetBundleName) {
  using Result = platform::Loaded<std::shared_ptr<platform::Bundle>>;
  platform::Loaded<std::filesystem::path> path =
      platform::BundlePath(platform::PersistentDataFolder(), assetBundleName);
  if (!path) return Result::Error(path.Error());
  Result bundle = platform::Bundle::OpenFile(*path);
  if (!bundle) return Result::Error("bundle '" + std::string(assetBundleName) + "': " + bundle.Error());
  return bundle;
}

platform::Loaded<std::shared_ptr<platform::Bundle>> AssetBundleLoader::OpenBundle(
    std::string_view assetBundleName) {
  using Result = platform::Loaded<std::shared_ptr<platform::Bundle>>;
  platform::Loaded<std::filesystem::path> path =
      platform::BundlePath(platform::PersistentDataFolder(), assetBundleName);
  if (!path) return Result::Error(path.Error());
  // The resolved path is the key, so names that resolve to the same path share one open bundle.
  const std::string key = path->string();
  if (auto found = _assetBundleMap.find(key); found != _assetBundleMap.end())
    return Result::Ok(found->second);
  Result bundle = OpenFile(assetBundleName);
  // A failed open leaves no entry, so the next request tries the file again, for example after a
  // download.
  if (bundle) _assetBundleMap.emplace(key, *bundle);
  return bundle;
}

platform::Loaded<std::shared_ptr<platform::Asset>> AssetBundleLoader::LoadAssetBundle(
    std::string_view assetBundleName, std::string_view assetName) {
  auto bundle = OpenBundle(assetBundleName);
  if (!bundle) return platform::Loaded<std::shared_ptr<platform::Asset>>::Error(bundle.Error());
  return (*bundle)->LoadAsset(assetName);
}

platform::Loaded<platform::GameObject*> AssetBundleLoader::InstantiateAssetBundle(
    std::string_view assetBundleName, std::string_view assetName, platform::Transform* parent) {
  auto bundle = OpenBundle(assetBundleName);
  if (!bundle) return platform::Loaded<platform::GameObject*>::Error(bundle.Error());
  return (*bundle)->Instantiate(assetName, parent);
}

platform::Status AssetBundleLoader::LoadAssetBundleScene(std::string_view assetBundleName,
                                                         std::string_view sceneName,
                                                         platform::LoadSceneMode mode) {
  // The slot is tested before the name is looked at. A failed open leaves it null, so a later call
  // can still fill it.
  if (_gameSceneBundle == nullptr) {
    auto bundle = OpenFile(assetBundleName);
    if (!bundle) return bundle.ToStatus();
    _gameSceneBundle = *bundle;
  }
  return _gameSceneBundle->LoadScene(sceneName, mode);
}

platform::Loaded<std::shared_ptr<platform::SceneLoadOperation>> AssetBundleLoader::LoadAssetBundleSceneAsync(
    std::string_view assetBundleName, std::string_view sceneName, platform::LoadSceneMode mode) {
  if (_mapSceneBundle == nullptr) {
    auto bundle = OpenFile(assetBundleName);
    if (!bundle)
      return platform::Loaded<std::shared_ptr<platform::SceneLoadOperation>>::Error(bundle.Error());
    _mapSceneBundle = *bundle;
  }
  return _mapSceneBundle->LoadSceneAsync(sceneName, mode);
}

void AssetBundleLoader::UnLoadAssetBundle() {
  // Unload keeps every object made from a bundle: they hold what they need themselves.
  for (auto& [path, bundle] : _assetBundleMap) bundle->Unload();
  // The entries must go once unloaded, or OpenBundle would hand out closed bundles.
  _assetBundleMap.clear();
  if (_mapSceneBundle != nullptr) {
    _mapSceneBundle->Unload();
    _mapSceneBundle.reset();
  }
}

void AssetBundleLoader::DiscardLocalCopy(std::string_view assetBundleName) {
  platform::Loaded<std::filesystem::path> path =
      platform::BundlePath(platform::PersistentDataFolder(), assetBundleName);
  // A bad name returns before anything is closed, so the open bundles stay usable.
  if (!path) return;
  // The scene slots do not say which file they hold; they reopen on their next use.
  CloseAll();
  std::error_code ignored;
  // The error-code form does not throw when the removal fails, and a file that is already gone
  // counts as done.
  std::filesystem::remove(*path, ignored);
}

// Adds the game-scene slot to what UnLoadAssetBundle closes; an empty slot is skipped, so repeated
// calls do no harm.
void AssetBundleLoader::CloseAll() {
  UnLoadAssetBundle();
  if (_gameSceneBundle != nullptr) {
    _gameSceneBundle->Unload();
    _gameSceneBundle.reset();
  }
}
