#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tables/AssetTextSource.h"

// A table asset, row or cell that does not have the expected shape. The message names the place.
class TableFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict readers for the fields of a JSON row: each throws TableFormatError naming the field when it
// is missing or of another type (integers must be whole and in range; floats accept any number).
namespace table_json {

const nlohmann::json& Field(const nlohmann::json& row, const char* name);
void Read(const nlohmann::json& row, const char* name, int32_t& value);
void Read(const nlohmann::json& row, const char* name, int64_t& value);
void Read(const nlohmann::json& row, const char* name, float& value);
void Read(const nlohmann::json& row, const char* name, std::string& value);
void Read(const nlohmann::json& row, const char* name, std::vector<int32_t>& values);
void Read(const nlohmann::json& row, const char* name, std::vector<std::string>& values);

// The rows of the asset's one list field, each converted with its from_json; a fault in row k is
// reported as "row k: ..." (k from 1).
template <typename Row>
std::vector<Row> ReadRows(const nlohmann::json& asset, const char* listField) {
  const nlohmann::json& list = Field(asset, listField);
  if (!list.is_array()) throw TableFormatError(std::string("field \"") + listField + "\": expected a list");
  std::vector<Row> rows;
  rows.reserve(list.size());
  for (size_t k = 0; k < list.size(); ++k) {
    try {
      if (!list[k].is_object()) throw TableFormatError("expected an object");
      rows.push_back(list[k].template get<Row>());
    } catch (const TableFormatError& error) {
      throw TableFormatError("row " + std::to_string(k + 1) + ": " + error.what());
    }
  }
  return rows;
}

// Parses the text of the named asset with `parse` (json -> value). Every fault, a missing asset
// included, becomes one message in `report` that starts with the asset's name; nullopt then.
template <typename Parse>
auto LoadAssetWith(const AssetTextSource& source, std::string_view assetName, TableLoadReport& report,
                   Parse parse) -> std::optional<decltype(parse(std::declval<const nlohmann::json&>()))> {
  const std::string prefix = "table asset \"" + std::string(assetName) + "\": ";
  std::optional<std::string> text = source ? source(assetName) : std::nullopt;
  if (!text) {
    report.errors.push_back(prefix + "missing");
    return std::nullopt;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& error) {
    report.errors.push_back(prefix + "not valid JSON: " + error.what());
    return std::nullopt;
  }
  try {
    if (!json.is_object()) throw TableFormatError("expected an object");
    return parse(json);
  } catch (const TableFormatError& error) {
    report.errors.push_back(prefix + error.what());
  } catch (const nlohmann::json::exception& error) {
    report.errors.push_back(prefix + error.what());
  }
  return std::nullopt;
}

// The same through Asset's from_json.
template <typename Asset>
std::optional<Asset> LoadAsset(const AssetTextSource& source, std::string_view assetName,
                               TableLoadReport& report) {
  return LoadAssetWith(source, assetName, report,
                       [](const nlohmann::json& json) { return json.get<Asset>(); });
}

}  // namespace table_json
