#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Hands out the text of one asset of a bundle by its name (the JSON of a table), or nullopt when the
// bundle has no such asset. The bundle loader plugs in here.
using AssetTextSource = std::function<std::optional<std::string>(std::string_view assetName)>;

// What went wrong while loading a set of tables: one message per table that could not be taken, each
// naming the asset (and the row and field where one is at fault). Empty when everything loaded.
struct TableLoadReport {
  std::vector<std::string> errors;

  bool Ok() const { return errors.empty(); }
};
