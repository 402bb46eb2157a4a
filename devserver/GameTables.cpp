#include "devserver/GameTables.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

const DevShopRow* GameTables::ShopRow(int32_t productNo) const {
  if (productNo < 1 || static_cast<std::size_t>(productNo) > shop.size()) return nullptr;
  return &shop[static_cast<std::size_t>(productNo - 1)];
}

const DevShopRow* GameTables::CashProduct(const std::string& productId) const {
  for (const DevShopRow& row : shop) {
    if (row.priceInCash > 0.0f && std::to_string(row.index) == productId) return &row;
  }
  return nullptr;
}

GameTables DefaultTables() {
  GameTables tables;
  const char* names[] = {"Amber", "Blaze", "Comet", "Dune", "Ember", "Flint",
                         "Gale",  "Haze",  "Iris",  "Jade", "Kite",  "Lark"};
  for (int32_t stadium = 1; stadium <= 3; ++stadium) {
    DevStadiumRow row;
    row.sceneName = fmt::format("Stadium{}", stadium);
    row.minBetCoin = 100 * stadium;
    row.unit = 100;
    row.maxBetCoinAccount = 5000 * stadium;
    row.maxBetCoinTotal = 20000 * stadium;
    tables.stadiums.push_back(row);
    tables.tracks.push_back({fmt::format("Track{}", stadium), 1000 + 200 * stadium});
    for (int32_t k = 0; k < 12; ++k) {
      DevHorseRow horse;
      horse.horseName = fmt::format("{} {}", names[k], stadium);
      horse.con = 40 + (k * 7 + stadium * 3) % 50;
      horse.str = 40 + (k * 11 + stadium) % 50;
      horse.agl = 40 + (k * 5 + stadium * 7) % 50;
      horse.sta = 40 + (k * 13 + stadium * 5) % 50;
      horse.stadiumID = stadium;
      tables.horses.push_back(horse);
      tables.jockeys.push_back({40 + (k * 3) % 50, 40 + (k * 17) % 50, 40 + (k * 9) % 50, stadium});
    }
  }
  tables.shop = {
      {1, 0.0f, 0, 10, 10000, 0}, {2, 0.0f, 0, 45, 50000, 0}, {3, 0.0f, 0, 80, 100000, 0},
      {101, 0.99f, 10, 0, 0, 10}, {102, 4.99f, 55, 0, 0, 50}, {103, 9.99f, 120, 0, 0, 100},
  };
  return tables;
}

namespace {

template <typename T>
void Take(const json& row, const char* field, T& target) {
  auto found = row.find(field);
  if (found != row.end()) target = found->get<T>();
}

template <typename Row, typename Fill>
bool LoadList(const std::filesystem::path& folder, const char* asset, std::vector<Row>& rows, Fill fill,
              std::string& error) {
  std::filesystem::path file = folder / (std::string(asset) + ".json");
  std::ifstream in(file);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  json root = json::parse(text.str(), nullptr, false);
  std::string listName = std::string(asset) + "List";
  if (!root.is_object() || !root.contains(listName) || !root[listName].is_array()) {
    error = fmt::format("{}: expected an object with the list \"{}\"", file.string(), listName);
    return false;
  }
  std::vector<Row> loaded;
  std::size_t number = 0;
  for (const json& entry : root[listName]) {
    ++number;
    Row row;
    try {
      if (!entry.is_object()) throw std::runtime_error("not an object");
      fill(entry, row);
    } catch (const std::exception& e) {
      error = fmt::format("{}: row {}: {}", file.string(), number, e.what());
      return false;
    }
    loaded.push_back(std::move(row));
  }
  rows = std::move(loaded);
  return true;
}

}  // namespace

bool LoadTables(const std::filesystem::path& folder, GameTables& tables, std::string& error) {
  return LoadList(
             folder, "HorseProperty", tables.horses,
             [](const json& r, DevHorseRow& row) {
               Take(r, "horseName", row.horseName);
               Take(r, "con", row.con);
               Take(r, "str", row.str);
               Take(r, "agl", row.agl);
               Take(r, "sta", row.sta);
               Take(r, "stadiumID", row.stadiumID);
             },
             error) &&
         LoadList(
             folder, "JockeyProperty", tables.jockeys,
             [](const json& r, DevJockeyRow& row) {
               Take(r, "tnc", row.tnc);
               Take(r, "blc", row.blc);
               Take(r, "rfx", row.rfx);
               Take(r, "stadiumID", row.stadiumID);
             },
             error) &&
         LoadList(
             folder, "StadiumProperty", tables.stadiums,
             [](const json& r, DevStadiumRow& row) {
               Take(r, "sceneName", row.sceneName);
               Take(r, "minBetCoin", row.minBetCoin);
               Take(r, "unit", row.unit);
               Take(r, "maxBetCoinAccount", row.maxBetCoinAccount);
               Take(r, "maxBetCoinTotal", row.maxBetCoinTotal);
               Take(r, "chargeRatioStadium", row.chargeRatioStadium);
               Take(r, "startPosSpace", row.startPosSpace);
               Take(r, "horseSpace", row.horseSpace);
               if (row.unit <= 0) throw std::runtime_error("unit must be positive");
             },
             error) &&
         LoadList(
             folder, "StadiumTrackProperty", tables.tracks,
             [](const json& r, DevTrackRow& row) {
               Take(r, "sceneName", row.sceneName);
               Take(r, "track", row.track);
             },
             error) &&
         LoadList(
             folder, "ShopProperty", tables.shop,
             [](const json& r, DevShopRow& row) {
               Take(r, "index", row.index);
               Take(r, "priceInCash", row.priceInCash);
               Take(r, "diaAmount", row.diaAmount);
               Take(r, "payingDiaAmount", row.payingDiaAmount);
               Take(r, "coinAmount", row.coinAmount);
               Take(r, "mileage", row.mileage);
             },
             error);
}
