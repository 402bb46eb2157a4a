#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Bundle.h"
#include "platform/content/Loaded.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Status.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// Opens the content bundles from their local copies ("<persistent-data folder>/<bundle name>"), keeps
// each opened bundle for reuse, hands out assets and copies of template objects, and loads the scenes
// of "gamescene" (kept open for good) and "mapscene". UnLoadAssetBundle, run at each pass through the
// scene "Loading", closes every other bundle; what was made or loaded from them lives on, and the next
// request opens the file again. Bundle names are checked, so no name reaches outside the folder.
// Failures (a bad name, a missing file or asset) come back as errors naming the bundle. Static state
// only; main thread only.
class AssetBundleLoader {
 public:
  AssetBundleLoader() = default;

  static platform::Loaded<std::shared_ptr<platform::Asset>> LoadAssetBundle(std::string_view assetBundleName,
                                                                            std::string_view assetName);
  // The asset as the class the caller expects; another class is an error naming both.
  template <typename T>
  static platform::Loaded<std::shared_ptr<T>> LoadAssetBundle(std::string_view assetBundleName,
                                                              std::string_view assetName) {
    auto bundle = OpenBundle(assetBundleName);
    if (!bundle) return platform::Loaded<std::shared_ptr<T>>::Error(bundle.Error());
    return (*bundle)->LoadAsset<T>(assetName);
  }

  // A copy of the template under parent (at the scene's root when null), keeping its local placement.
  static platform::Loaded<platform::GameObject*> InstantiateAssetBundle(
      std::string_view assetBundleName, std::string_view assetName, platform::Transform* parent = nullptr);

  // The scene from the game-scene slot: the first call opens the bundle and keeps it for good; later
  // calls open nothing, whatever bundle they name.
  static platform::Status LoadAssetBundleScene(std::string_view assetBundleName, std::string_view sceneName,
                                               platform::LoadSceneMode mode);
  // The same over frames from the map-scene slot, which UnLoadAssetBundle clears.
  static platform::Loaded<std::shared_ptr<platform::SceneLoadOperation>> LoadAssetBundleSceneAsync(
      std::string_view assetBundleName, std::string_view sceneName, platform::LoadSceneMode mode);

  // Closes every bundle of the map and the map-scene bundle; the game-scene bundle stays open.
  static void UnLoadAssetBundle();

  // Closes everything, the game-scene bundle too: for the application's end and for tests.
  static void CloseAll();

  // Closes every bundle (as CloseAll) and removes the named bundle's local copy, so that the next
  // bundle update fetches it again: for a bundle whose content turned out broken.
  static void DiscardLocalCopy(std::string_view assetBundleName);

  // How many bundles the map holds now (the scene slots not counted).
  static std::size_t OpenBundleCount() { return _assetBundleMap.size(); }

 private:
  static platform::Loaded<std::shared_ptr<platform::Bundle>> OpenBundle(std::string_view assetBundleName);
  static platform::Loaded<std::shared_ptr<platform::Bundle>> OpenFile(std::string_view assetBundleName);

  static inline std::map<std::string, std::shared_ptr<platform::Bundle>, std::less<>> _assetBundleMap;
  static inline std::shared_ptr<platform::Bundle> _gameSceneBundle;
  static inline std::shared_ptr<platform::Bundle> _mapSceneBundle;
};
