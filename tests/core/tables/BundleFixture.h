#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/content/BundleWriter.h"
#include "platform/content/PlatformTypes.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"
#include "tests/support/TempFolder.h"

// Real bundles in a persistent-data folder of the test's own, set while the object lives. Every open
// bundle is closed on the way in and out, so no test sees another's.
class BundleFolder {
 public:
  struct Entry {
    platform::AssetKind kind = platform::AssetKind::Data;
    std::string name;  // the asset's, or the scene's when isScene
    std::string text;  // the entry's bytes
    bool isScene = false;
  };

  BundleFolder() {
    platform::RegisterPlatformTypes();
    RegisterCoreTypes();
    platform::SetPersistentDataFolder(folder_.Path());
    AssetBundleLoader::CloseAll();
  }
  ~BundleFolder() {
    AssetBundleLoader::CloseAll();
    platform::SetPersistentDataFolder({});
  }
  BundleFolder(const BundleFolder&) = delete;
  BundleFolder& operator=(const BundleFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }

  void Write(const std::string& bundleName, const std::vector<Entry>& entries) const {
    platform::Manifest manifest;
    manifest.bundle = bundleName;
    std::vector<platform::BundleFile> files;
    for (const Entry& entry : entries) {
      const std::string file = entry.name + (entry.isScene ? ".scene.json" : ".bin");
      if (entry.isScene) {
        manifest.scenes[entry.name] = file;
      } else {
        manifest.assets[entry.name] = {entry.kind, file};
      }
      files.push_back({file, platform::Bytes(entry.text.begin(), entry.text.end())});
    }
    std::filesystem::create_directories((folder_.Path() / bundleName).parent_path());
    const platform::Status status = platform::WriteBundleFile(folder_.Path() / bundleName, manifest, files);
    if (!status) throw std::runtime_error(status.Error());
  }

  // The bundle of the fixture data assets `names` (tests/core/tables/fixtures/<name>.asset.json), with
  // some replaced by other texts or, given nullopt, left out.
  void WriteFixtures(const std::string& bundleName, const std::vector<std::string>& names,
                     const std::map<std::string, std::optional<std::string>>& changes = {}) const {
    std::vector<Entry> entries;
    for (const std::string& name : names) {
      std::optional<std::string> text = FixtureText(name);
      if (auto change = changes.find(name); change != changes.end()) text = change->second;
      if (text) entries.push_back({platform::AssetKind::Data, name, *text});
    }
    Write(bundleName, entries);
  }

  static std::optional<std::string> FixtureText(const std::string& name) {
    return platform::ReadTextFile(std::string(GALLOP_TABLE_FIXTURES) + "/" + name + ".asset.json");
  }

 private:
  TempFolder folder_{"bundles"};
};
