#pragma once

#include <filesystem>

namespace platform {

// The folder of the running executable (resolved through /proc/self/exe).
std::filesystem::path ExecutableFolder();

// Built-in resources shipped beside the executable: $GALLOP_DATA_DIR, else <executable folder>/data.
// A folder set with SetDataFolder wins over both.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);  // empty path: back to the environment and default

// Files the application keeps between runs: $GALLOP_PERSISTENT_DIR, else $XDG_DATA_HOME/gallop, else
// ~/.local/share/gallop. A folder set with SetPersistentDataFolder wins over all of them. The folder is
// created on first use.
std::filesystem::path PersistentDataFolder();
void SetPersistentDataFolder(std::filesystem::path folder);  // empty path: back to the default

}  // namespace platform
