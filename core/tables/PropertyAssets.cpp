#include "core/tables/PropertyAssets.h"

#include <nlohmann/json.hpp>

#include "core/tables/JsonFields.h"
#include "platform/text/HtmlColor.h"

using table_json::Read;

void from_json(const nlohmann::json& json, HorseProperty& row) {
  Read(json, "index", row.index);
  Read(json, "horseName", row.horseName);
  std::string grade;
  Read(json, "grade", grade);
  try {
    row.grade = ParseHorseGrade(grade);
  } catch (const TableFormatError& error) {
    throw TableFormatError(std::string("field \"grade\": ") + error.what());
  }
  Read(json, "con", row.con);
  Read(json, "str", row.str);
  Read(json, "agl", row.agl);
  Read(json, "sta", row.sta);
  Read(json, "horseKind", row.horseKind);
  Read(json, "weight", row.weight);
  Read(json, "size", row.size);
  Read(json, "horseColor", row.horseColor);
  // Refused here rather than drawn in a wrong colour later.
  if (!platform::ParseHtmlColor(row.horseColor)) {
    throw TableFormatError("field \"horseColor\": expected an HTML colour, not \"" + row.horseColor + "\"");
  }
  Read(json, "stadiumID", row.stadiumID);
}

void from_json(const nlohmann::json& json, JockeyProperty& row) {
  Read(json, "index", row.index);
  Read(json, "tnc", row.tnc);
  Read(json, "blc", row.blc);
  Read(json, "rfx", row.rfx);
  Read(json, "stadiumID", row.stadiumID);
}

void from_json(const nlohmann::json& json, StadiumProperty& row) {
  Read(json, "index", row.index);
  Read(json, "nameIndex", row.nameIndex);
  Read(json, "sceneName", row.sceneName);
  Read(json, "intervalMin", row.intervalMin);
  Read(json, "minBetCoin", row.minBetCoin);
  Read(json, "unit", row.unit);
  Read(json, "maxBetCoinAccount", row.maxBetCoinAccount);
  Read(json, "maxBetCoinTotal", row.maxBetCoinTotal);
  Read(json, "chargeRatioStadium", row.chargeRatioStadium);
  Read(json, "startPosSpace", row.startPosSpace);
  Read(json, "horseSpace", row.horseSpace);
}

void from_json(const nlohmann::json& json, StadiumTrackProperty& row) {
  Read(json, "index", row.index);
  Read(json, "sceneName", row.sceneName);
  Read(json, "track", row.track);
  Read(json, "horseNumber", row.horseNumber);
  Read(json, "straight", row.straight);
  Read(json, "curve", row.curve);
}

void from_json(const nlohmann::json& json, ShopProperty& row) {
  Read(json, "index", row.index);
  Read(json, "name", row.name);
  Read(json, "currency", row.currency);
  Read(json, "priceInCash", row.priceInCash);
  Read(json, "diaAmount", row.diaAmount);
  Read(json, "payingDiaAmount", row.payingDiaAmount);
  Read(json, "coinAmount", row.coinAmount);
  Read(json, "mileage", row.mileage);
}

void from_json(const nlohmann::json& json, ColorProperty& row) {
  const nlohmann::json& color = table_json::Field(json, "fabricColor");
  if (!color.is_object()) throw TableFormatError("field \"fabricColor\": expected an object {r, g, b, a}");
  try {
    Read(color, "r", row.fabricColor.r);
    Read(color, "g", row.fabricColor.g);
    Read(color, "b", row.fabricColor.b);
    Read(color, "a", row.fabricColor.a);
  } catch (const TableFormatError& error) {
    throw TableFormatError(std::string("field \"fabricColor\": ") + error.what());
  }
  Read(json, "patternIndex", row.patternIndex);
}

void from_json(const nlohmann::json& json, RaceDistanceProperty& record) {
  Read(json, "distanceList", record.distanceList);
  Read(json, "lastDistanceList", record.lastDistanceList);
}

void from_json(const nlohmann::json& json, HorsePropertyAsset& asset) {
  asset.HorsePropertyList = table_json::ReadRows<HorseProperty>(json, "HorsePropertyList");
}

void from_json(const nlohmann::json& json, JockeyPropertyAsset& asset) {
  asset.JockeyPropertyList = table_json::ReadRows<JockeyProperty>(json, "JockeyPropertyList");
}

void from_json(const nlohmann::json& json, StadiumPropertyAsset& asset) {
  asset.StadiumPropertyList = table_json::ReadRows<StadiumProperty>(json, "StadiumPropertyList");
}

void from_json(const nlohmann::json& json, StadiumTrackPropertyAsset& asset) {
  asset.StadiumTrackPropertyList =
      table_json::ReadRows<StadiumTrackProperty>(json, "StadiumTrackPropertyList");
}

void from_json(const nlohmann::json& json, ShopPropertyAsset& asset) {
  asset.ShopPropertyList = table_json::ReadRows<ShopProperty>(json, "ShopPropertyList");
}

void from_json(const nlohmann::json& json, ColorPropertyAsset& asset) {
  asset.ColorPropertyList = table_json::ReadRows<ColorProperty>(json, "ColorPropertyList");
}

void from_json(const nlohmann::json& json, RaceDistancePropertyAsset& asset) {
  const nlohmann::json& record = table_json::Field(json, "raceDistanceProperty");
  if (!record.is_object()) throw TableFormatError("field \"raceDistanceProperty\": expected an object");
  try {
    asset.raceDistanceProperty = record.get<RaceDistanceProperty>();
  } catch (const TableFormatError& error) {
    throw TableFormatError(std::string("field \"raceDistanceProperty\": ") + error.what());
  }
}
