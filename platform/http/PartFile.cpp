/*
 * Streams a download into a hidden temporary file, then renames it over the destination; Commit
 * and Discard both leave fd_ at -1 and temp_ empty, so the destructor's Discard finds nothing more
 * to do.
 */
#include "platform/http/PartFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

std::unique_ptr<PartFile> PartFile::Create(const std::filesystem::path& destination, std::string& error) {
  std::filesystem::path folder = destination.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  // rename cannot cross filesystems, so the file sits beside its destination; mkostemp replaces
  // the X's in place.
  std::string temp = (folder / ("." + destination.filename().string() + ".part-XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot create the download file: ") + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<PartFile>(new PartFile(fd, temp, destination));
}

PartFile::PartFile(int fd, std::filesystem::path temp, std::filesystem::path destination)
    : fd_(fd), temp_(std::move(temp)), destination_(std::move(destination)) {}

PartFile::~PartFile() {
  Discard();
}

bool PartFile::Write(const char* data, size_t size) {
  while (size > 0) {
    // write may take only part: of 1000 bytes it may accept 600, and the loop then offers the
    // other 400.
    ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool PartFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  // close stands first in the expression so that it runs even after a failed fsync.
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), destination_.c_str()) == 0) {
    temp_.clear();
    return true;
  }
  Discard();
  return false;
}

void PartFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace platform
