#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "core/tables/Properties.h"

// The table assets of the bundle "table", one JSON text each, named after the row class: an object
// with the one list field below ("HorsePropertyList": [ {row}, ... ]), rows in table order. Row
// objects carry the row class's fields by name; the grade is its name ("S" to "D"), the horse colour
// an HTML colour text, the fabric colour an object {"r", "g", "b", "a"} of numbers in 0..1. A missing
// or mistyped field throws TableFormatError naming the row and the field; unknown fields are ignored.

struct HorsePropertyAsset {
  std::vector<HorseProperty> HorsePropertyList;
};
struct JockeyPropertyAsset {
  std::vector<JockeyProperty> JockeyPropertyList;
};
struct StadiumPropertyAsset {
  std::vector<StadiumProperty> StadiumPropertyList;
};
struct StadiumTrackPropertyAsset {
  std::vector<StadiumTrackProperty> StadiumTrackPropertyList;
};
struct ShopPropertyAsset {
  std::vector<ShopProperty> ShopPropertyList;
};
struct ColorPropertyAsset {
  std::vector<ColorProperty> ColorPropertyList;
};
struct RaceDistancePropertyAsset {
  std::optional<RaceDistanceProperty> raceDistanceProperty;
};

void from_json(const nlohmann::json& json, HorseProperty& row);
void from_json(const nlohmann::json& json, JockeyProperty& row);
void from_json(const nlohmann::json& json, StadiumProperty& row);
void from_json(const nlohmann::json& json, StadiumTrackProperty& row);
void from_json(const nlohmann::json& json, ShopProperty& row);
void from_json(const nlohmann::json& json, ColorProperty& row);
void from_json(const nlohmann::json& json, RaceDistanceProperty& record);

void from_json(const nlohmann::json& json, HorsePropertyAsset& asset);
void from_json(const nlohmann::json& json, JockeyPropertyAsset& asset);
void from_json(const nlohmann::json& json, StadiumPropertyAsset& asset);
void from_json(const nlohmann::json& json, StadiumTrackPropertyAsset& asset);
void from_json(const nlohmann::json& json, ShopPropertyAsset& asset);
void from_json(const nlohmann::json& json, ColorPropertyAsset& asset);
void from_json(const nlohmann::json& json, RaceDistancePropertyAsset& asset);
