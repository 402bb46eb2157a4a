/*
 * Reads a JSON data asset from a file or from text and has the record registry build it, handing
 * failures back as errors in the Loaded result.
 */
#include "devserver/ContentFile.h"

#include <fstream>
#include <sstream>

#include "platform/content/JsonSource.h"
#include "platform/content/Records.h"

using platform::Asset;
using platform::Loaded;

Loaded<std::shared_ptr<Asset>> ReadDataAssetText(std::string_view text, const std::string& label) {
  auto source = platform::JsonSource::Parse(text, label);
  if (!source) return Loaded<std::shared_ptr<Asset>>::Error(source.Error());
  std::string name = std::filesystem::path(label).filename().string();
  // "data/Cup.asset.json" gives the name "Cup"; a file without that ending keeps its full file
  // name.
  if (std::string_view suffix = ".asset.json"; name.ends_with(suffix))
    name.resize(name.size() - suffix.size());
  // Tables and tracks refer to no other asset.
  platform::AssetLookup noAssets = [&label](std::string_view asset) {
    // An asset that does refer to another one therefore fails with an error naming both.
    return Loaded<std::shared_ptr<Asset>>::Error(label + ": no asset " + std::string(asset) + " beside it");
  };
  return platform::Records().LoadAsset(**source, name, noAssets);
}

Loaded<std::shared_ptr<Asset>> ReadDataAssetFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Loaded<std::shared_ptr<Asset>>::Error(file.string() + ": cannot read");
  std::stringstream text;
  text << in.rdbuf();
  return ReadDataAssetText(text.str(), file.string());
}
