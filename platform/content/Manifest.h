#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/content/Loaded.h"

namespace platform {

// What each asset of a bundle is made from.
enum class AssetKind { Data, Template, Texture, Font, AudioClip, Mesh };

std::string_view AssetKindName(AssetKind kind);

// The table of contents of a bundle ("manifest.json" at its top): every asset and scene by name with
// the entry that holds it.
struct Manifest {
  static constexpr std::string_view kEntryName = "manifest.json";
  static constexpr int kFormat = 1;

  struct AssetEntry {
    AssetKind kind = AssetKind::Data;
    std::string entry;
  };

  std::string bundle;
  std::map<std::string, AssetEntry, std::less<>> assets;
  std::map<std::string, std::string, std::less<>> scenes;  // scene name -> entry

  static Loaded<Manifest> Parse(std::string_view text, std::string_view label);
  std::string ToJson() const;
};

}  // namespace platform
