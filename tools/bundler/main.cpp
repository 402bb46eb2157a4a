// gallop-bundler: checks the content sources against the registries and packs them into bundles, the
// version list the game downloads and the built-in resources. Nothing is written unless everything is
// sound. Usage: gallop-bundler --content DIR --bundles DIR [--resources DIR]

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "platform/content/BundleName.h"
#include "platform/content/BundleWriter.h"
#include "platform/engine/Reflection.h"
#include "platform/text/Sha256.h"
#include "tools/bundler/ContentTree.h"
#include "tools/bundler/Pack.h"
#include "tools/bundler/TrackContent.h"
#include "tools/bundler/VersionList.h"

namespace {

namespace fs = std::filesystem;

// An empty path means the flag was not given; only `resources` may stay empty, and then the
// built-in bundle is neither packed nor written.
struct Options {
  fs::path content;
  fs::path bundles;
  fs::path resources;
};

// Flags come in pairs with their values, so with the program name argc must be odd. For `--content
// a --bundles` argc is 4: the loop reads the one full pair, and the parity test then rejects the
// flag left without a value. When a flag is repeated, its last value counts.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--content") {
      options.content = argv[i + 1];
    } else if (flag == "--bundles") {
      options.bundles = argv[i + 1];
    } else if (flag == "--resources") {
      options.resources = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !options.content.empty() && !options.bundles.empty();
}

int Fail(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
  std::fprintf(stderr, "gallop-bundler: %zu error(s); nothing written\n", errors.size());
  return 1;
}

// Writes the bundles whose content changed, drops the ones that are gone, then the version list.
platform::Status WriteBundles(const fs::path& folder, const std::vector<bundler::PackedBundle>& packed,
                              std::size_t& written) {
  // Read before anything is written, because Write puts the new list into the same folder.
  const bundler::VersionList previous = bundler::VersionList::Read(folder);
  bundler::VersionList next;
  for (const bundler::PackedBundle& bundle : packed) {
    next.versions[bundle.name] = previous.NextVersion(bundle.name, bundle.hash);
    next.hashes[bundle.name] = bundle.hash;
    const fs::path file = folder / bundle.name;
    auto before = previous.hashes.find(bundle.name);
    std::error_code code;
    // A bundle with an unchanged hash is still written when its file is missing from the folder,
    // which restores a deleted file without raising its version.
    if (before == previous.hashes.end() || before->second != bundle.hash ||
        !fs::is_regular_file(file, code)) {
      platform::Status status = platform::WriteBundleFile(file, bundle.manifest, bundle.files);
      if (!status) return status;
      ++written;
    }
    // Hashed from the file on disk for kept bundles too, so that the new list has a file hash for
    // each bundle in it.
    std::optional<std::string> fileHash = platform::Sha256OfFile(file);
    if (!fileHash) return platform::Status::Error("cannot read back '" + file.string() + "'");
    next.fileHashes[bundle.name] = *fileHash;
  }
  // Only names in the previous list can be deleted, so other files in the folder stay. The name
  // comes from a text file and must pass CheckBundleName before it is joined to the path. A failed
  // removal does not stop the run.
  for (const auto& [name, version] : previous.versions) {
    if (next.versions.count(name) > 0 || !platform::CheckBundleName(name)) continue;
    std::error_code code;
    fs::remove(folder / name, code);
  }
  // Written last: an early return above leaves the old list and its hashes in place, so the next
  // run again sees the changed bundles as changed.
  return next.Write(folder);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: gallop-bundler --content DIR --bundles DIR [--resources DIR]\n");
    return 2;
  }
  RegisterGameTypes();

  std::vector<std::string> errors;
  bundler::ContentTree tree = bundler::ScanContent(options.content, errors);
  bundler::AddTrackContent(tree, platform::Types(), errors);
  bundler::Diagnostics diagnostics;
  diagnostics.errors = std::move(errors);
  // Shared by all PackBundle calls, the built-in one included, so what one call records is there
  // for the next.
  std::map<std::string, std::string> sceneOwners;
  std::vector<bundler::PackedBundle> packed;
  for (const bundler::BundleSource& source : tree.bundles) {
    bundler::PackedBundle bundle;
    // A bundle that fails is left out, but the loop goes on, so that one run can report the errors
    // of several bundles.
    if (bundler::PackBundle(source, sceneOwners, bundle, diagnostics)) packed.push_back(std::move(bundle));
  }
  bundler::PackedBundle builtIn;
  const bool haveBuiltIn = !tree.builtIn.name.empty() && !options.resources.empty();
  if (haveBuiltIn) bundler::PackBundle(tree.builtIn, sceneOwners, builtIn, diagnostics);
  if (!diagnostics.notes.empty()) {
    std::printf(
        "note: %zu data asset(s) not checked, their record types are not registered in the bundler "
        "(first: %s)\n",
        diagnostics.notes.size(), diagnostics.notes.front().c_str());
  }
  // The gate before any output: scanning, track content and packing have all put their errors into
  // this one list by now.
  if (!diagnostics.errors.empty()) return Fail(diagnostics.errors);

  std::size_t written = 0;
  platform::Status status = WriteBundles(options.bundles, packed, written);
  if (status && haveBuiltIn) status = bundler::WriteBundleFolder(options.resources, builtIn);
  if (!status) return Fail({status.Error()});
  std::printf("gallop-bundler: %zu bundles (%zu written)%s\n", packed.size(), written,
              haveBuiltIn ? ", built-in resources written" : "");
  return 0;
}
