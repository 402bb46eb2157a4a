#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Loaded.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

inline std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The files of one bundle: a zip archive, or an unpacked folder of the same layout (the built-in
// resources, which a deployer edits in place). Entry names are relative paths with '/'.
class Archive {
 public:
  // No entry is read past this size, whatever the archive claims.
  static constexpr std::size_t kMaxEntrySize = std::size_t{64} << 20;

  virtual ~Archive() = default;

  // The file or folder, for messages.
  virtual const std::string& Label() const = 0;
  virtual bool Contains(std::string_view entry) const = 0;
  virtual Loaded<Bytes> Read(std::string_view entry) const = 0;
};

// Opens a zip archive; a missing, truncated or corrupt file gives an error naming it.
Loaded<std::unique_ptr<Archive>> OpenZipFile(const std::filesystem::path& file);
// The same over bytes in memory (label names them in messages).
Loaded<std::unique_ptr<Archive>> OpenZipBytes(Bytes bytes, std::string label);
// A folder whose files are the entries; entries that would leave it are refused.
Loaded<std::unique_ptr<Archive>> OpenFolderArchive(const std::filesystem::path& folder);

}  // namespace platform
