#pragma once

#include <filesystem>
#include <string_view>

#include "platform/content/Loaded.h"
#include "platform/engine/Status.h"

namespace platform {

// A bundle name is a relative path of one or two segments of [a-z0-9_-] ("lobbyui", "track/3",
// "map/stadium_1"). Anything else ("../x", "/abs", "a\\b", "A", "a/b/c", "") is refused, so that a
// name from the server or a version list can never reach outside the bundle folder.
Status CheckBundleName(std::string_view name);

// The file of a bundle inside folder: folder/name, after the name is checked.
Loaded<std::filesystem::path> BundlePath(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform
