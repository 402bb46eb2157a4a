#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Loaded.h"
#include "platform/engine/Asset.h"
#include "platform/engine/TypeName.h"

// One data asset of the content sources ({"type": ..., "fields": {...}}), made through the content
// layer's record registry just as a bundle makes it, so the server and the client read the same files
// the same way. Errors name the file (or label) and line; the asset's name is the file's stem without
// ".asset". Record types must be registered first.
platform::Loaded<std::shared_ptr<platform::Asset>> ReadDataAssetText(std::string_view text,
                                                                     const std::string& label);
platform::Loaded<std::shared_ptr<platform::Asset>> ReadDataAssetFile(const std::filesystem::path& file);

template <typename T>
platform::Loaded<std::shared_ptr<T>> AsDataAsset(platform::Loaded<std::shared_ptr<platform::Asset>> asset,
                                                 const std::string& label) {
  if (!asset) return platform::Loaded<std::shared_ptr<T>>::Error(asset.Error());
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(*asset);
  if (!typed) {
    return platform::Loaded<std::shared_ptr<T>>::Error(label + ": expected a " +
                                                       platform::DemangledName(typeid(T)));
  }
  return platform::Loaded<std::shared_ptr<T>>::Ok(std::move(typed));
}
