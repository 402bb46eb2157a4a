/*
 * Turns the source files of one bundle into a manifest, a file list and a hash, and writes such a
 * result out as a plain folder. PackBundle gathers the files twice, in a MemoryArchive that is
 * opened and validated as a bundle and in `packed.files` for writing. The manifest text goes into
 * the archive and the hash but not into `packed.files`, so WriteBundleFolder produces it again
 * from `packed.manifest`. Errors collect in Diagnostics, which may already hold those of earlier
 * bundles.
 */
#include "tools/bundler/Pack.h"

#include <fstream>
#include <memory>

#include "platform/content/Bundle.h"
#include "platform/content/JsonSource.h"
#include "platform/text/Sha256.h"
#include "tools/bundler/MemoryArchive.h"

namespace bundler {
namespace {

namespace fs = std::filesystem;

// Replaces what `bytes` held. An empty file is a success with no bytes; false means it could not
// be opened or the read failed.
bool ReadFile(const fs::path& file, platform::Bytes& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The content hash: each text with its terminating zero, then the bytes, so that no two splits agree.
class ContentHash {
 public:
  void Add(const void* data, std::size_t size) { hash_.Add(data, size); }
  // The zero marks where a text ends: "ab" then "c" feeds ab0c0, while "a" then "bc" feeds a0bc0.
  void Add(const std::string& text) {
    hash_.Add(text.data(), text.size());
    hash_.Add("\0", 1);
  }
  std::string Hex() { return hash_.Hex(); }

 private:
  platform::Sha256 hash_;
};

// The scene's own name, from its "scene" key.
bool SceneName(const SourceFile& file, const platform::Bytes& bytes, std::string& name,
               Diagnostics& diagnostics) {
  auto source = platform::JsonSource::Parse(platform::AsText(bytes), file.path.string());
  if (!source) {
    diagnostics.errors.push_back(source.Error());
    return false;
  }
  const nlohmann::json& root = (*source)->Root();
  // The order of the tests matters: indexing a const object by a key it lacks is undefined, so
  // `contains` must come first.
  if (!root.is_object() || !root.contains("scene") || !root["scene"].is_string() ||
      root["scene"].get<std::string>().empty()) {
    diagnostics.errors.push_back((*source)->Where("") + ": a scene needs its name in \"scene\"");
    return false;
  }
  name = root["scene"].get<std::string>();
  return true;
}

}  // namespace

bool PackBundle(const BundleSource& source, std::map<std::string, std::string>& sceneOwners,
                PackedBundle& packed, Diagnostics& diagnostics) {
  // Success is judged by growth of the list, since it may not be empty on entry.
  const std::size_t errorsBefore = diagnostics.errors.size();
  packed.name = source.name;
  packed.manifest.bundle = source.name;
  auto archive = std::make_unique<MemoryArchive>(source.folder.string());
  for (const SourceFile& file : source.files) {
    // The source is const, so this is a copy. For a file that is not generated, ReadFile replaces
    // it with the content on disk.
    platform::Bytes bytes = file.bytes;
    if (!file.generated && !ReadFile(file.path, bytes)) {
      diagnostics.errors.push_back(file.path.string() + ": cannot read");
      continue;
    }
    if (bytes.size() > platform::Archive::kMaxEntrySize) {
      diagnostics.errors.push_back(file.path.string() + ": larger than 64 MiB");
      continue;
    }
    if (file.isScene) {
      std::string name;
      if (!SceneName(file, bytes, name, diagnostics)) continue;
      // emplace leaves an existing owner in place, so the message can name it. A second scene of
      // the same name within this bundle is refused as well. Names stay registered even if this
      // bundle fails later.
      auto [owner, added] = sceneOwners.emplace(name, source.name);
      if (!added) {
        diagnostics.errors.push_back(file.path.string() + ": scene '" + name + "' is already in bundle '" +
                                     owner->second + "'");
        continue;
      }
      packed.manifest.scenes[name] = file.entry;
    } else {
      packed.manifest.assets[file.name] = platform::Manifest::AssetEntry{file.kind, file.entry};
    }
    // The archive takes a copy here because the next line moves the bytes away.
    archive->Add(file.entry, bytes);
    packed.files.push_back(platform::BundleFile{file.entry, std::move(bytes)});
  }
  // Reached after all files were tried, so one run reports the problems of the whole bundle.
  // `packed` is then only partly filled.
  if (diagnostics.errors.size() != errorsBefore) return false;

  const std::string manifestText = packed.manifest.ToJson();
  archive->Add(std::string(platform::Manifest::kEntryName),
               platform::Bytes(manifestText.begin(), manifestText.end()));
  ContentHash hash;
  // The hash depends on the order of the files, so `source.files` must arrive in a stable order
  // for equal content to give an equal hash.
  hash.Add(manifestText);
  for (const platform::BundleFile& file : packed.files) {
    hash.Add(file.entry);
    hash.Add(file.bytes.data(), file.bytes.size());
  }
  packed.hash = hash.Hex();

  // Open takes over the archive; nothing may be added to it from here on.
  auto bundle = platform::Bundle::Open(std::move(archive));
  if (!bundle) {
    diagnostics.errors.push_back(bundle.Error());
    return false;
  }
  std::vector<std::string> errors = (*bundle)->Validate(&diagnostics.notes);
  diagnostics.errors.insert(diagnostics.errors.end(), errors.begin(), errors.end());
  return errors.empty();
}

platform::Status WriteBundleFolder(const fs::path& folder, const PackedBundle& packed) {
  std::error_code code;
  // Only files that the previous manifest listed are removed: the folder may hold anything else.
  platform::Bytes previous;
  // A missing or unparsable old manifest is no error: nothing is removed and the new files are
  // written over what is there.
  if (ReadFile(folder / platform::Manifest::kEntryName, previous)) {
    auto manifest = platform::Manifest::Parse(platform::AsText(previous), folder.string());
    if (manifest) {
      auto removeEntry = [&folder](const std::string& entry) {
        // Normalising folds inner dots first, so "a/../../b" becomes "../b" and is skipped as
        // lying outside the folder. The empty test must precede the look at the first element.
        const fs::path relative = fs::path(entry).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return;
        std::error_code ignored;
        fs::remove(folder / relative, ignored);
      };
      for (const auto& [name, asset] : manifest->assets) removeEntry(asset.entry);
      for (const auto& [name, entry] : manifest->scenes) removeEntry(entry);
    }
  }
  fs::create_directories(folder, code);
  // The error code is tested rather than the return value, which is also false when the folder
  // already exists.
  if (code) return platform::Status::Error("cannot make '" + folder.string() + "': " + code.message());
  auto write = [](const fs::path& file, const void* data, std::size_t size) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Small writes may sit in the stream's buffer, so the flush is what brings out a full disk. A
    // file that failed to open ends up false here too.
    return static_cast<bool>(out.flush());
  };
  for (const platform::BundleFile& file : packed.files) {
    if (!write(folder / file.entry, file.bytes.data(), file.bytes.size())) {
      return platform::Status::Error("cannot write '" + (folder / file.entry).string() + "'");
    }
  }
  const std::string manifestText = packed.manifest.ToJson();
  // The manifest goes last: if one of the files fails, the function has already returned and the
  // old manifest is still in place.
  if (!write(folder / platform::Manifest::kEntryName, manifestText.data(), manifestText.size())) {
    return platform::Status::Error("cannot write the manifest in '" + folder.string() + "'");
  }
  return platform::Status::Ok();
}

}  // namespace bundler
