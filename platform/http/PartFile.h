#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The temporary file a download is written into, beside its destination. Only Commit puts it in
// place, so an interrupted or failed download never replaces what was there.
class PartFile {
 public:
  // Creates the destination's folder when missing. Null, with `error` set, when the file cannot be made.
  static std::unique_ptr<PartFile> Create(const std::filesystem::path& destination, std::string& error);

  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool Write(const char* data, size_t size);
  // Flushes the file to disk and renames it over the destination.
  bool Commit();
  // Removes the temporary file; the destination is left alone.
  void Discard();

 private:
  PartFile(int fd, std::filesystem::path temp, std::filesystem::path destination);

  int fd_;
  std::filesystem::path temp_;
  std::filesystem::path destination_;
};

}  // namespace platform
