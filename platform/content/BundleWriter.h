#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/Archive.h"
#include "platform/content/Manifest.h"
#include "platform/engine/Status.h"

namespace platform {

struct BundleFile {
  std::string entry;
  Bytes bytes;
};

// Writes a bundle: a zip archive with the manifest first and then the files in the given order,
// deflated, all with one fixed time stamp so that equal content gives equal bytes. It is written beside
// `file` and renamed over it, so a reader never sees half a bundle.
Status WriteBundleFile(const std::filesystem::path& file, const Manifest& manifest,
                       const std::vector<BundleFile>& files);

}  // namespace platform
