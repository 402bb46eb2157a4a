/*
 * Reads whole files and replaces them in one step, on top of POSIX calls. A replacement goes
 * through a fixed order: temporary file, write, fsync, close, rename, then a sync of the folder.
 * The first failing step decides the reported error.
 */
#include "platform/storage/TextFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Call it straight after the failing call, since any later system call may overwrite errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// write() may accept fewer bytes than offered, so the loop drops what was taken and offers the
// rest. A signal that interrupts it before any byte is written just means another try.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced costs durability, not correctness.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  if (!FileExists(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::error_code ignored;
  return WriteTextFileAtomically(file, text, ignored);
}

bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text,
                             std::error_code& error) {
  error.clear();
  std::filesystem::path folder = file.parent_path();
  // A bare name such as "a.json" has no parent; "." gives both the temporary file and SyncFolder a
  // folder to work with.
  if (folder.empty()) folder = ".";
  std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  // Replaces the six X's in `temp` itself, so the string holds the real name for the rename and
  // unlink below.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return false;
  }
  // The contents must reach the disk before the rename, or a crash could leave the final name on
  // an incomplete file.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) error = LastError();
  // The descriptor is closed in either case, but a close error is recorded only if nothing failed
  // earlier.
  if (::close(fd) != 0 && ok) {
    error = LastError();
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = LastError();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool CreateDirectories(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

}  // namespace platform
