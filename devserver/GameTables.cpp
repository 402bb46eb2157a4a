/*
 * Supplies the server's static rows, built in code or read from a folder of JSON assets, and
 * answers lookups on them. DefaultTables makes a full set by arithmetic; LoadTables replaces all
 * five lists of an existing set together or not at all. ShopRow and TrackOf number rows by
 * position, while CashProduct goes by the index stored in the row. Both shop lookups return
 * pointers into `shop`, which dangle once LoadTables succeeds on the same tables.
 */
#include "devserver/GameTables.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "core/tables/PropertyAssets.h"
#include "devserver/ContentFile.h"

namespace fs = std::filesystem;

const ShopProperty* GameTables::ShopRow(int32_t productNo) const {
  // Zero would pass the size test and then index outside the vector, hence the lower bound. In the
  // default shop, 4 gives the row whose index is 101, and 101 gives null.
  if (productNo < 1 || static_cast<std::size_t>(productNo) > shop.size()) return nullptr;
  return &shop[static_cast<std::size_t>(productNo - 1)];
}

const ShopProperty* GameTables::CashProduct(const std::string& productId) const {
  for (const ShopProperty& row : shop) {
    // The id must be the index in plain decimal: in the default shop "101" matches, "0101" does
    // not, and "1" fails because that row has no cash price.
    if (row.PriceInCash() > 0.0f && std::to_string(row.Index()) == productId) return &row;
  }
  return nullptr;
}

int16_t GameTables::TrackOf(int16_t stadiumNo) const {
  // An empty list must leave here, as the remainder below would divide by zero. With four tracks,
  // stadium 5 wraps to (5 - 1) % 4 + 1 = 1.
  if (tracks.empty() || stadiumNo < 1) return 0;
  return static_cast<int16_t>(static_cast<std::size_t>(stadiumNo - 1) % tracks.size() + 1);
}

GameTables DefaultTables() {
  GameTables tables;
  const char* names[] = {"Amber", "Blaze", "Comet", "Dune", "Ember", "Flint",
                         "Gale",  "Haze",  "Iris",  "Jade", "Kite",  "Lark"};
  const char* coats[] = {"#8B5A2B", "#3B2416", "#C8A165", "#5C3A21", "#A0522D", "#2F1B0E"};
  for (int32_t stadium = 1; stadium <= 3; ++stadium) {
    StadiumProperty row;
    row.index = stadium;
    row.nameIndex = 6 + stadium;
    row.sceneName = fmt::format("Stadium_{:02}", stadium);
    row.intervalMin = 5 * stadium;
    row.minBetCoin = int64_t{100} * stadium;
    row.unit = 100;
    row.maxBetCoinAccount = int64_t{5000} * stadium;
    row.maxBetCoinTotal = int64_t{20000} * stadium;
    row.chargeRatioStadium = 0.2f;
    row.startPosSpace = 2.0f;
    row.horseSpace = 1.5f;
    tables.stadiums.push_back(row);
    for (int32_t k = 0; k < 12; ++k) {
      HorseProperty horse;
      horse.index = 1000 * stadium + k + 1;
      horse.horseName = fmt::format("{} {}", names[k], stadium);
      horse.grade = static_cast<HorseGrade>(k % 5);
      // The remainder keeps each stat within 40 to 89; for k = 11 in stadium 3 this is 40 + (77 +
      // 9) % 50 = 76.
      horse.con = 40 + (k * 7 + stadium * 3) % 50;
      horse.str = 40 + (k * 11 + stadium) % 50;
      horse.agl = 40 + (k * 5 + stadium * 7) % 50;
      horse.sta = 40 + (k * 13 + stadium * 5) % 50;
      horse.horseKind = "Runner";
      horse.weight = 450 + 3 * k;
      horse.horseColor = coats[k % 6];
      horse.stadiumID = stadium;
      tables.horses.push_back(horse);
      JockeyProperty jockey;
      jockey.index = 1000 * stadium + k + 1;
      // There is no stadium term, so the same twelve sets of jockey stats repeat in each stadium.
      jockey.tnc = 40 + (k * 3) % 50;
      jockey.blc = 40 + (k * 17) % 50;
      jockey.rfx = 40 + (k * 9) % 50;
      jockey.stadiumID = stadium;
      tables.jockeys.push_back(jockey);
    }
  }
  for (int32_t track = 1; track <= 4; ++track) {
    StadiumTrackProperty row;
    row.index = track;
    row.sceneName = fmt::format("Track_{:02}", track);
    row.track = 800 + 200 * track;
    row.horseNumber = 12;
    // Two straights and two curves add up to the length above, for track 1 2 * (300 + 200) = 1000,
    // so the three formulas have to change together.
    row.straight = 250 + 50 * track;
    row.curve = 150 + 50 * track;
    tables.tracks.push_back(row);
  }
  struct Product {
    int32_t index;
    float price;
    int32_t dia, payingDia;
    int64_t coins;
    int32_t mileage;
  };
  for (const Product& p : {Product{1, 0.0f, 0, 10, 10000, 0}, Product{2, 0.0f, 0, 45, 50000, 0},
                           Product{3, 0.0f, 0, 80, 100000, 0}, Product{101, 0.99f, 10, 0, 0, 10},
                           Product{102, 4.99f, 55, 0, 0, 50}, Product{103, 9.99f, 120, 0, 0, 100}}) {
    ShopProperty row;
    row.index = p.index;
    row.name = p.price > 0.0f ? fmt::format("Dia {}", p.dia) : fmt::format("Gold {}", p.coins);
    row.currency = p.price > 0.0f ? "USD" : "";
    row.priceInCash = p.price;
    row.diaAmount = p.dia;
    row.payingDiaAmount = p.payingDia;
    row.coinAmount = p.coins;
    row.mileage = p.mileage;
    tables.shop.push_back(row);
  }
  return tables;
}

namespace {

// The one place where a table asset file becomes the client's table asset: the content layer's record
// registry reads it, as the client's bundle loader does.
template <typename Asset>
std::optional<std::shared_ptr<Asset>> ReadTableAsset(const fs::path& file, std::string& error) {
  RegisterTableRecords(platform::Records());
  auto asset = AsDataAsset<Asset>(ReadDataAssetFile(file), file.string());
  if (!asset) {
    error = asset.Error();
    return std::nullopt;
  }
  return *asset;
}

// `list` picks the asset's member to copy from, and `rowClass` gives the file name. On failure
// `rows` is left alone and `error` is set.
template <typename Asset, typename Row>
bool LoadList(const fs::path& folder, const std::string& rowClass, std::vector<Row> Asset::*list,
              std::vector<Row>& rows, std::string& error) {
  std::optional<std::shared_ptr<Asset>> asset =
      ReadTableAsset<Asset>(folder / (rowClass + ".asset.json"), error);
  if (!asset) return false;
  rows = (**asset).*list;
  return true;
}

}  // namespace

bool LoadTables(const fs::path& tableFolder, GameTables& tables, std::string& error) {
  // All reading and checking is done on this copy, so a failure at any point leaves the caller's
  // tables intact. The && chain below stops at the first table that fails, so `error` describes
  // that one.
  GameTables loaded = tables;
  bool ok =
      LoadList(tableFolder, "HorseProperty", &HorsePropertyAsset::HorsePropertyList, loaded.horses, error) &&
      LoadList(tableFolder, "JockeyProperty", &JockeyPropertyAsset::JockeyPropertyList, loaded.jockeys,
               error) &&
      LoadList(tableFolder, "StadiumProperty", &StadiumPropertyAsset::StadiumPropertyList, loaded.stadiums,
               error) &&
      LoadList(tableFolder, "StadiumTrackProperty", &StadiumTrackPropertyAsset::StadiumTrackPropertyList,
               loaded.tracks, error) &&
      LoadList(tableFolder, "ShopProperty", &ShopPropertyAsset::ShopPropertyList, loaded.shop, error);
  if (!ok) return false;
  for (std::size_t i = 0; i < loaded.stadiums.size(); ++i) {
    // The bet rules step stakes by the unit.
    if (loaded.stadiums[i].Unit() <= 0) {
      error = fmt::format("{}: row {}: field \"unit\": must be positive",
                          (tableFolder / "StadiumProperty.asset.json").string(), i + 1);
      return false;
    }
  }
  tables = std::move(loaded);
  return true;
}
