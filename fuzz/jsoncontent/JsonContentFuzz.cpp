// JSON content as a bundle carries it: the first byte picks what the text is (a template, a data asset
// of one of the game's types, a scene), the rest is the text. Loading goes through the bundle reader
// the game uses, with every registered component and record type.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "platform/content/Bundle.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "title/TitleTypes.h"
#include "tools/bundler/MemoryArchive.h"

namespace {

platform::Bytes AsBytes(const std::string& text) {
  return platform::Bytes(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    platform::RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterTitleTypes(platform::Types());
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* manifest = nullptr;
  switch (data[0] % 3) {
    case 0:
      manifest =
          R"({"format": 1, "bundle": "fuzz", "assets": {"Case": {"kind": "template", "entry": "case.json"}}})";
      break;
    case 1:
      manifest =
          R"({"format": 1, "bundle": "fuzz", "assets": {"Case": {"kind": "data", "entry": "case.json"}}})";
      break;
    default:
      manifest = R"({"format": 1, "bundle": "fuzz", "scenes": {"Case": "case.json"}})";
      break;
  }
  auto archive = std::make_unique<bundler::MemoryArchive>("fuzz");
  archive->Add("manifest.json", AsBytes(manifest));
  archive->Add("case.json", AsBytes(text));
  auto bundle = platform::Bundle::Open(std::move(archive));
  if (!bundle) return 0;
  (void)(*bundle)->Validate();
  return 0;
}
