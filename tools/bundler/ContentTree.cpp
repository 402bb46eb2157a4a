/*
 * Walks the content folder and lists what each bundle is made of, without opening the content
 * files. ScanContent() picks the folders that are bundles, AddBundle() checks their names, and
 * ReadBundle() gives each file a kind by the ending of its name. A problem is added to the error
 * list and the scan goes on, so one run can report several. Files and bundles come out sorted,
 * whatever order the disk lists them in.
 */
#include "tools/bundler/ContentTree.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "platform/content/BundleName.h"

namespace bundler {
namespace {

namespace fs = std::filesystem;
using platform::AssetKind;

constexpr std::array<std::string_view, 2> kGroupFolders = {"map", "track"};
constexpr std::string_view kBuiltInFolder = "builtin";

struct Suffix {
  std::string_view text;
  bool isScene;
  AssetKind kind;
};

// A bare ".json" is in no row, so "Tree.json" is reported as unknown while "Tree.template.json" is
// a template.
constexpr std::array<Suffix, 9> kSuffixes{{
    {".scene.json", true, AssetKind::Data},
    {".template.json", false, AssetKind::Template},
    {".asset.json", false, AssetKind::Data},
    {".png", false, AssetKind::Texture},
    {".ttf", false, AssetKind::Font},
    {".otf", false, AssetKind::Font},
    {".ogg", false, AssetKind::AudioClip},
    {".wav", false, AssetKind::AudioClip},
    {".glb", false, AssetKind::Mesh},
}};

bool EndsWith(std::string_view text, std::string_view end) {
  // Strictly longer, so that a file called just ".png" does not match and no asset gets an empty
  // name. Case counts: "Tree.PNG" does not match ".png".
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsDocumentation(const fs::path& file) {
  const std::string name = file.filename().string();
  return EndsWith(name, ".md") || name == ".gitkeep";
}

BundleSource ReadBundle(std::string name, const fs::path& folder, std::vector<std::string>& errors) {
  BundleSource bundle;
  bundle.name = std::move(name);
  bundle.folder = folder;
  std::map<std::string, std::string> assetFiles;  // asset name -> entry, for duplicates
  std::error_code code;
  // On failure the constructor and increment() set `code` and leave the end iterator, so the loop
  // stops, the files read so far are kept, and the error is added below.
  for (fs::recursive_directory_iterator it(folder, code), end; it != end && !code; it.increment(code)) {
    if (!it->is_regular_file() || IsDocumentation(it->path())) continue;
    SourceFile file;
    file.path = it->path();
    file.entry = fs::relative(it->path(), folder).generic_string();
    const std::string filename = it->path().filename().string();
    const Suffix* suffix = nullptr;
    for (const Suffix& candidate : kSuffixes) {
      if (EndsWith(filename, candidate.text)) {
        suffix = &candidate;
        break;
      }
    }
    if (suffix == nullptr) {
      errors.push_back(file.path.string() + ": unknown kind of content file (see content/README.md)");
      continue;
    }
    file.isScene = suffix->isScene;
    file.kind = suffix->kind;
    // "Tree.template.json" has 18 characters and its suffix 14, which leaves "Tree".
    file.name = filename.substr(0, filename.size() - suffix->text.size());
    // The name leaves out sub-folder and kind, so "a/Tree.png" and "b/Tree.glb" clash, and the
    // second one met is left out. Scenes are exempt, as their real name is not known yet.
    if (!file.isScene) {
      auto [at, added] = assetFiles.emplace(file.name, file.entry);
      if (!added) {
        errors.push_back(file.path.string() + ": asset '" + file.name + "' is also made by " +
                         (folder / at->second).string());
        continue;
      }
    }
    bundle.files.push_back(std::move(file));
  }
  if (code) errors.push_back(folder.string() + ": " + code.message());
  std::sort(bundle.files.begin(), bundle.files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.entry < b.entry; });
  return bundle;
}

std::vector<fs::path> SortedFolders(const fs::path& folder) {
  std::vector<fs::path> folders;
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

void AddBundle(ContentTree& tree, const std::string& name, const fs::path& folder,
               std::vector<std::string>& errors) {
  platform::Status status = platform::CheckBundleName(name);
  if (!status) {
    errors.push_back(folder.string() + ": " + status.Error());
    return;
  }
  tree.bundles.push_back(ReadBundle(name, folder, errors));
}

}  // namespace

ContentTree ScanContent(const fs::path& root, std::vector<std::string>& errors) {
  ContentTree tree;
  std::error_code code;
  if (!fs::is_directory(root, code)) {
    errors.push_back(root.string() + ": no such content folder");
    return tree;
  }
  for (const fs::path& folder : SortedFolders(root)) {
    const std::string name = folder.filename().string();
    // Skips the bundle name check and goes into its own field, so the built-in resources are not
    // listed among the bundles.
    if (name == kBuiltInFolder) {
      tree.builtIn = ReadBundle(name, folder, errors);
    } else if (std::find(kGroupFolders.begin(), kGroupFolders.end(), name) != kGroupFolders.end()) {
      for (const fs::path& inner : SortedFolders(folder))
        AddBundle(tree, name + "/" + inner.filename().string(), inner, errors);
    } else {
      AddBundle(tree, name, folder, errors);
    }
  }
  // Folder order need not be the order of full names: folder "map" comes before "map-x", but as
  // strings "map-x" comes before "map/a".
  std::sort(tree.bundles.begin(), tree.bundles.end(),
            [](const BundleSource& a, const BundleSource& b) { return a.name < b.name; });
  return tree;
}

}  // namespace bundler
