#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Hands out the JSON text of one data asset by its name, or nullopt when there is none: a content
// data-asset file ({"type": ..., "fields": {...}}) or its fields object alone. Tests and tools feed text
// tables through it; the game reads them from bundles.
using AssetTextSource = std::function<std::optional<std::string>(std::string_view assetName)>;

// What went wrong while loading a set of tables: one message per table that could not be taken, each
// naming the asset (and the row and field where one is at fault). Empty when everything loaded.
struct TableLoadReport {
  std::vector<std::string> errors;

  bool Ok() const { return errors.empty(); }
};
