#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/Status.h"

namespace bundler {

// The version list the game downloads ("AssetBundleVersion.csv": a header line, then
// "name,version,sha256", the last the SHA-256 of the bundle file that the game checks a download
// against; a reader of only the first two fields reads it as before), and beside it the content hash each
// version was made from ("AssetBundleVersion.hashes"). A bundle's version starts at 1 and rises by one
// whenever its content hash changes; a bundle whose content is unchanged keeps its version. Without the
// previous files (a fresh output folder) numbering starts again at 1.
struct VersionList {
  static constexpr const char* kFileName = "AssetBundleVersion.csv";
  static constexpr const char* kHashFileName = "AssetBundleVersion.hashes";

  std::map<std::string, std::int32_t> versions;
  std::map<std::string, std::string> hashes;
  std::map<std::string, std::string> fileHashes;  // of the written files, for the downloaded list

  // Unreadable or malformed lines are skipped: the worst case is a version that starts again.
  static VersionList Read(const std::filesystem::path& folder);
  // Both files, each written to a temporary file and renamed.
  platform::Status Write(const std::filesystem::path& folder) const;

  // The version for content with this hash, given the previous list.
  std::int32_t NextVersion(const std::string& name, const std::string& hash) const;
};

}  // namespace bundler
