/*
 * Works out where the program finds its shipped resources and where it keeps its own files.
 * Lookups start from an in-memory override, go on to environment variables, and end at a path
 * derived from the executable or the home folder. Nothing but the overrides is remembered, so a
 * changed environment variable takes effect on the next call. One mutex guards both overrides.
 */
#include "platform/storage/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace platform {
namespace {

std::mutex folderMutex;
std::filesystem::path dataOverride;
std::filesystem::path persistentOverride;

// An unset variable and one set to nothing both give an empty path, so callers need a single
// empty() test.
std::filesystem::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
  std::filesystem::path home = EnvPath("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return std::filesystem::temp_directory_path();
}

std::filesystem::path DefaultPersistentFolder() {
  if (std::filesystem::path folder = EnvPath("GALLOP_PERSISTENT_DIR"); !folder.empty()) return folder;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (std::filesystem::path xdg = EnvPath("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "gallop";
  return HomeFolder() / ".local" / "share" / "gallop";
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the working directory stands in; should that fail too, this
  // overload returns an empty path instead of throwing.
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}

std::filesystem::path DataFolder() {
  {
    std::lock_guard lock(folderMutex);
    if (!dataOverride.empty()) return dataOverride;
  }
  if (std::filesystem::path folder = EnvPath("GALLOP_DATA_DIR"); !folder.empty()) return folder;
  return ExecutableFolder() / "data";
}

void SetDataFolder(std::filesystem::path folder) {
  std::lock_guard lock(folderMutex);
  dataOverride = std::move(folder);
}

std::filesystem::path PersistentDataFolder() {
  // Held until the folder has been created. DefaultPersistentFolder must therefore not lock
  // folderMutex, which is not recursive.
  std::lock_guard lock(folderMutex);
  std::filesystem::path folder = persistentOverride.empty() ? DefaultPersistentFolder() : persistentOverride;
  // Checked on every call (a stat when it exists), so a folder removed meanwhile comes back. A failure
  // shows up at the first write into the folder, with its own error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

void SetPersistentDataFolder(std::filesystem::path folder) {
  std::lock_guard lock(folderMutex);
  persistentOverride = std::move(folder);
}

}  // namespace platform
