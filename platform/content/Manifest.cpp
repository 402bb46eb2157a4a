/*
 * Turns the text of a bundle's manifest into a Manifest and writes one back as JSON. Parsing goes
 * from the outside in, first the format number, then assets, then scenes, and stops at the first
 * problem with a message that starts with the bundle's label. Both directions share one table of
 * kind names, so a kind that is written can be read again. Members the parser does not know are
 * ignored.
 */
#include "platform/content/Manifest.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

// A new AssetKind needs a row here and a larger array size; without the row it is written as "?",
// which Parse refuses.
constexpr std::array<std::pair<AssetKind, std::string_view>, 6> kKindNames{{
    {AssetKind::Data, "data"},
    {AssetKind::Template, "template"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Font, "font"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::Mesh, "mesh"},
}};

// Leaves `kind` untouched when the name is unknown. The comparison is exact, so "Mesh" does not
// match "mesh".
bool KindFromName(std::string_view name, AssetKind& kind) {
  for (const auto& [value, text] : kKindNames) {
    if (text == name) {
      kind = value;
      return true;
    }
  }
  return false;
}

bool IsEntryString(const nlohmann::json& value) {
  return value.is_string() && !value.get<std::string>().empty();
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
  for (const auto& [value, text] : kKindNames) {
    if (value == kind) return text;
  }
  return "?";
}

Loaded<Manifest> Manifest::Parse(std::string_view text, std::string_view label) {
  using Result = Loaded<Manifest>;
  const std::string where = std::string(label) + "/" + std::string(kEntryName);
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return Result::Error(where + ": malformed JSON");
  // `root` is const, and indexing a const object with a missing key is undefined, so contains()
  // has to come first here and below. A format of 1.0 is refused, being a float.
  if (!root.is_object() || !root.contains("format") || !root["format"].is_number_integer()) {
    return Result::Error(where + ": not a bundle manifest");
  }
  if (root["format"].get<std::int64_t>() != kFormat) {
    return Result::Error(where + ": unsupported bundle format " + root["format"].dump());
  }
  Manifest manifest;
  // The bundle name is optional: when absent or not a string it stays empty.
  if (root.contains("bundle") && root["bundle"].is_string())
    manifest.bundle = root["bundle"].get<std::string>();
  if (root.contains("assets")) {
    if (!root["assets"].is_object()) return Result::Error(where + ": 'assets' is not an object");
    for (const auto& [name, value] : root["assets"].items()) {
      AssetEntry entry;
      // KindFromName comes last because it needs a string, and it fills entry.kind as a side
      // effect of the test.
      if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string() ||
          !value.contains("entry") || !IsEntryString(value["entry"]) ||
          !KindFromName(value["kind"].get<std::string>(), entry.kind)) {
        return Result::Error(
            (where + ": asset '").append(name).append("' needs a known 'kind' and an 'entry'"));
      }
      entry.entry = value["entry"].get<std::string>();
      manifest.assets.emplace(name, std::move(entry));
    }
  }
  if (root.contains("scenes")) {
    if (!root["scenes"].is_object()) return Result::Error(where + ": 'scenes' is not an object");
    for (const auto& [name, value] : root["scenes"].items()) {
      if (!IsEntryString(value))
        return Result::Error((where + ": scene '").append(name).append("' needs an entry"));
      manifest.scenes.emplace(name, value.get<std::string>());
    }
  }
  return Result::Ok(std::move(manifest));
}

std::string Manifest::ToJson() const {
  // The ordered variant keeps insertion order, so "format" stays on top; the maps are sorted by
  // name, so equal manifests give equal text.
  nlohmann::ordered_json root;
  root["format"] = kFormat;
  root["bundle"] = bundle;
  root["assets"] = nlohmann::ordered_json::object();
  for (const auto& [name, asset] : assets) {
    root["assets"][name] = {{"kind", std::string(AssetKindName(asset.kind))}, {"entry", asset.entry}};
  }
  root["scenes"] = nlohmann::ordered_json::object();
  for (const auto& [name, entry] : scenes) root["scenes"][name] = entry;
  return root.dump(2) + "\n";
}

}  // namespace platform
