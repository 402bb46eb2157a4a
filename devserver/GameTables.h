#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/Properties.h"

// The static tables the server needs, in the client's own row classes. Row numbers count from 1 by
// position, as everywhere in the game; a horse's or jockey's stadiumID is a stadium row number (0: any).
struct GameTables {
  std::vector<HorseProperty> horses;
  std::vector<JockeyProperty> jockeys;
  std::vector<StadiumProperty> stadiums;
  std::vector<StadiumTrackProperty> tracks;
  std::vector<ShopProperty> shop;

  const ShopProperty* ShopRow(int32_t productNo) const;
  const ShopProperty* CashProduct(const std::string& productId) const;
  // The track row a stadium races on: the rows taken in turn (stadium k on track k while there are
  // enough). 0 when there are no tracks.
  int16_t TrackOf(int16_t stadiumNo) const;
};

// Tables that work out of the box when there is no content folder: three stadiums, four tracks of the
// sample content's lengths, 12 horses and jockeys per stadium, a small shop.
GameTables DefaultTables();

// Reads the five tables from "<tableFolder>/<Row class>.asset.json" (content data assets, as in the
// bundle "table"). A missing or malformed file, or a stadium row whose unit is not positive, is an
// error naming the file (and line or row); `tables` is then as it was.
bool LoadTables(const std::filesystem::path& tableFolder, GameTables& tables, std::string& error);
