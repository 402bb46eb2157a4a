/*
 * Builds the function through which tests feed text tables to the loaders: recorded changes are
 * looked up first, and the fixture file is read for the names without one.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/tables/AssetTextSource.h"
#include "platform/storage/TextFiles.h"

// The fixture text tables by asset name, with some assets replaced or removed by the test.
class FixtureSource {
 public:
  FixtureSource& Replace(std::string name, std::string text) {
    overrides_[std::move(name)] = std::move(text);
    return *this;
  }
  FixtureSource& Remove(std::string name) {
    // An empty entry is stored rather than none, so the lookup stops here and reports the asset
    // missing instead of reading its file.
    overrides_[std::move(name)] = std::nullopt;
    return *this;
  }

  AssetTextSource Source() const {
    // The function holds its own copy of the changes, so it outlives a temporary FixtureSource.
    return [overrides = overrides_](std::string_view name) -> std::optional<std::string> {
      if (auto found = overrides.find(std::string(name)); found != overrides.end()) return found->second;
      return platform::ReadTextFile(std::string(GALLOP_TABLE_FIXTURES) + "/" + std::string(name) +
                                    ".asset.json");
    };
  }

 private:
  std::map<std::string, std::optional<std::string>> overrides_;
};
