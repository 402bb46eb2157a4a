#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "race/RaceContent.h"

// The directing asset "<scene><suffix>" of the race's track, from the map bundle of the track row's
// scene; null with `error` set when the row or the asset is missing.
template <typename Asset>
std::shared_ptr<Asset> LoadTrackDirecting(int32_t trackIndex, std::string_view suffix, std::string& error) {
  auto track = TableManager::Instance() ? TableManager::Instance()->GetTrackData(trackIndex) : nullptr;
  if (track == nullptr) {
    error = "no track row " + std::to_string(trackIndex);
    return nullptr;
  }
  const std::string& scene = track->SceneName();
  auto loaded = AssetBundleLoader::LoadAssetBundle<Asset>(MapBundle(scene), scene + std::string(suffix));
  if (!loaded) {
    error = loaded.Error();
    return nullptr;
  }
  return *loaded;
}
