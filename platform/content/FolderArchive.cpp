// An unpacked bundle: the built-in resources beside the executable, whose files a deployer may edit.

#include <fstream>

#include "platform/content/Archive.h"

namespace platform {
namespace {

// Entries are relative paths that stay inside the folder.
bool IsInsideEntry(std::string_view entry) {
  if (entry.empty() || entry.front() == '/' || entry.find('\\') != std::string_view::npos) return false;
  // A zero byte would end the path early in system calls, so the file opened would not be the
  // entry named.
  if (entry.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash shows up as an empty last part: for "a/" the
  // second round starts at 2, finds an empty part and refuses it, while "a/b" leaves the loop with
  // start at 4.
  while (start <= entry.size()) {
    std::size_t end = entry.find('/', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view part = entry.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Reads from disk on each call and caches nothing, so an edited file is seen at the next Read.
class FolderArchive final : public Archive {
 public:
  explicit FolderArchive(std::filesystem::path folder)
      : folder_(std::move(folder)), label_(folder_.string()) {}

  const std::string& Label() const override { return label_; }

  bool Contains(std::string_view entry) const override {
    std::error_code code;
    return IsInsideEntry(entry) && std::filesystem::is_regular_file(folder_ / std::string(entry), code);
  }

  Loaded<Bytes> Read(std::string_view entry) const override {
    if (!IsInsideEntry(entry)) return Fail(entry, "not a path inside the folder");
    const std::filesystem::path file = folder_ / std::string(entry);
    std::error_code code;
    // The size is checked before the buffer is allocated; a missing file ends here through the
    // error code.
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code) return Fail(entry, code.message());
    if (size > kMaxEntrySize) return Fail(entry, "file larger than 64 MiB");
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(size));
    // read fails when it gets fewer bytes than asked, so a file that shrank since its size was
    // taken is an error, not a short result.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      return Fail(entry, "read failed");
    }
    return Loaded<Bytes>::Ok(std::move(bytes));
  }

 private:
  Loaded<Bytes> Fail(std::string_view entry, std::string_view why) const {
    return Loaded<Bytes>::Error("'" + label_ + "': cannot read '" + std::string(entry) +
                                "': " + std::string(why));
  }

  // Must stay ahead of label_: members are initialised in declaration order, and label_ is built
  // from folder_.
  std::filesystem::path folder_;
  std::string label_;
};

}  // namespace

Loaded<std::unique_ptr<Archive>> OpenFolderArchive(const std::filesystem::path& folder) {
  using Result = Loaded<std::unique_ptr<Archive>>;
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code))
    return Result::Error("folder '" + folder.string() + "' not found");
  return Result::Ok(std::make_unique<FolderArchive>(folder));
}

}  // namespace platform
