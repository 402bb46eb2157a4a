#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/content/Bundle.h"
#include "platform/content/Loaded.h"

namespace platform {

class Engine;

// The resources shipped beside the executable: the settings assets ("ServerDataAsset",
// "AssetBundleDataAsset", "SetupURLDataAsset", "VersionCodeDataAsset", "VersionDataAsset"), the
// title texts ("TitleLocalization") and the built-in scenes ("Title"). They are an unpacked bundle of
// JSON files, so a deployer changes a setting by editing its file, without rebuilding.
class BuiltInResources {
 public:
  // $GALLOP_RESOURCE_DIR when set; else "resources" beside the executable; else "../resources" from it
  // (the build tree keeps programs one folder below).
  static std::filesystem::path DefaultFolder();
  // Where the resources are read from (DefaultFolder until set); setting it closes the open folder.
  static void SetFolder(std::filesystem::path folder);
  static std::filesystem::path Folder();

  // The folder, opened on first use and kept; a failure is retried on the next call.
  static Loaded<std::shared_ptr<Bundle>> Resources();

  template <typename T>
  static Loaded<std::shared_ptr<T>> Load(std::string_view name) {
    Loaded<std::shared_ptr<Bundle>> resources = Resources();
    if (!resources) return Loaded<std::shared_ptr<T>>::Error(resources.Error());
    return (*resources)->LoadAsset<T>(name);
  }

  // Registers every scene of the resources with the engine as a built-in scene.
  static Status RegisterScenes(Engine& engine);
};

}  // namespace platform
