/*
 * Gives a test its own empty folder and deletes it with everything inside when the object goes out
 * of scope.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under $GALLOP_TEST_TMP (or the system temp folder), removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("GALLOP_TEST_TMP");
    std::filesystem::path base =
        root != nullptr ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    // The process id separates test programs running side by side, and the counter separates
    // folders within one process.
    path_ = base / ("services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which would end the
    // program inside a destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
