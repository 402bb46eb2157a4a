#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/Archive.h"
#include "platform/content/Manifest.h"

namespace bundler {

// One source file of a bundle and what it becomes.
struct SourceFile {
  std::filesystem::path path;
  std::string entry;  // path inside the bundle, '/'-separated
  bool isScene = false;
  platform::AssetKind kind = platform::AssetKind::Data;
  std::string name;        // asset name (the scene's own name is read from the file)
  bool generated = false;  // made by the bundler: `bytes` holds it and `path` names its source
  platform::Bytes bytes;
};

struct BundleSource {
  std::string name;  // "lobbyui", "track/1"
  std::filesystem::path folder;
  std::vector<SourceFile> files;  // sorted by entry
};

// The content folder: content/<name>/ is a bundle, except content/map/ and content/track/, whose
// sub-folders are the bundles "map/<name>" and "track/<name>", and content/builtin/, which holds the
// built-in resources. Files directly in content/ and *.md files are documentation.
struct ContentTree {
  std::vector<BundleSource> bundles;  // sorted by name
  BundleSource builtIn;               // name empty when there is no builtin/ folder
};

// Errors (each naming the file) are appended; the tree holds whatever could be read.
ContentTree ScanContent(const std::filesystem::path& root, std::vector<std::string>& errors);

}  // namespace bundler
