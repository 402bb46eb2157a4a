// The downloaded bundle version list: whatever it says, a parsed list names only safe bundles, each
// once, and any hash it keeps is a well-formed digest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/content/BundleName.h"
#include "platform/text/Sha256.h"
#include "title/BundleVersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<BundleVersionList> list = BundleVersionList::Parse(text);
  if (!list) return 0;
  std::set<std::string> seen;
  for (const BundleVersionList::Entry& entry : list->entries) {
    if (!platform::CheckBundleName(entry.name) || !seen.insert(entry.name).second) std::abort();
    if (!entry.sha256.empty() && !platform::IsSha256Hex(entry.sha256)) std::abort();
    if (list->Find(entry.name) != &entry) std::abort();
  }
  return 0;
}
