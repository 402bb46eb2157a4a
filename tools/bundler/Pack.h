#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/content/BundleWriter.h"
#include "platform/content/Manifest.h"
#include "tools/bundler/ContentTree.h"

namespace bundler {

// A bundle read from its sources and checked, ready to write.
struct PackedBundle {
  std::string name;
  platform::Manifest manifest;
  std::vector<platform::BundleFile> files;
  std::string hash;  // SHA-256 of the manifest and every entry, hex
};

struct Diagnostics {
  std::vector<std::string> errors;
  std::vector<std::string> notes;
};

// Reads the sources, makes the manifest and checks every asset, template and scene through the game's
// own loader. Scene names must be unique across bundles: `sceneOwners` maps each name to its bundle.
// False (with errors) when the bundle must not be written.
bool PackBundle(const BundleSource& source, std::map<std::string, std::string>& sceneOwners,
                PackedBundle& packed, Diagnostics& diagnostics);

// Writes the unpacked form (the built-in resources): manifest.json and the files, after removing the files
// that the folder's previous manifest listed.
platform::Status WriteBundleFolder(const std::filesystem::path& folder, const PackedBundle& packed);

}  // namespace bundler
