#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The static table rows the server needs, with the field names of the table assets. Row numbers count
// from 1 by position, as everywhere in the game.
struct DevHorseRow {
  std::string horseName;
  int32_t con = 50, str = 50, agl = 50, sta = 50;
  int32_t stadiumID = 0;  // 0: runs in every stadium
};

struct DevJockeyRow {
  int32_t tnc = 50, blc = 50, rfx = 50;
  int32_t stadiumID = 0;
};

struct DevStadiumRow {
  std::string sceneName;
  int64_t minBetCoin = 100;
  int64_t unit = 100;
  int64_t maxBetCoinAccount = 10000;
  int64_t maxBetCoinTotal = 50000;
  float chargeRatioStadium = 0.2f;  // the house's share of every pool, 0..1 (a value above 1 is a percent)
  float startPosSpace = 2.0f;
  float horseSpace = 1.5f;
};

struct DevTrackRow {
  std::string sceneName;
  int32_t track = 0;  // race distance in metres
};

struct DevShopRow {
  int32_t index = 0;  // for a cash product, its decimal text is the store's product ID
  float priceInCash = 0.0f;
  int32_t diaAmount = 0;
  int32_t payingDiaAmount = 0;
  int64_t coinAmount = 0;
  int32_t mileage = 0;
};

struct GameTables {
  std::vector<DevHorseRow> horses;
  std::vector<DevJockeyRow> jockeys;
  std::vector<DevStadiumRow> stadiums;
  std::vector<DevTrackRow> tracks;
  std::vector<DevShopRow> shop;

  const DevShopRow* ShopRow(int32_t productNo) const;
  const DevShopRow* CashProduct(const std::string& productId) const;
};

// Tables that work out of the box: three stadiums, three tracks, 36 horses and jockeys, a small shop.
GameTables DefaultTables();

// Reads "<folder>/<Asset>.json" for each table asset that exists there ({"<Asset>List": [rows]});
// tables without a file keep their defaults. A malformed file is an error naming the file and row.
bool LoadTables(const std::filesystem::path& folder, GameTables& tables, std::string& error);
