// A zip bundle opened from memory, as a downloaded file is: the archive, its manifest and every asset
// it lists are read, and nothing may crash or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "core/CoreTypes.h"
#include "platform/content/Bundle.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "title/TitleTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    platform::RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterTitleTypes(platform::Types());
    return true;
  }();
  (void)registered;
  auto bundle = platform::Bundle::OpenBytes(platform::Bytes(data, data + size), "fuzz");
  if (!bundle) return 0;
  (void)(*bundle)->Validate();
  return 0;
}
