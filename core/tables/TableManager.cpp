/*
 * Loads the static tables from the table bundle and serves their rows by number. LoadTable fetches
 * each asset, checks its rows and copies them into shared read-only objects, collecting faults in
 * a report instead of stopping. The getters then look rows up by position, counted from 1, and
 * return null outside the table. The colour table is also offered to GameDataManager through a
 * callback that is evaluated when called.
 */
#include "core/tables/TableManager.h"

#include "core/data/GameDataManager.h"
#include "core/tables/PropertyAssets.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/text/HtmlColor.h"

namespace {

// Returns null on failure and adds the loader's message, with the asset's name, to the report. A
// caller needs only to test the pointer.
template <typename Asset>
std::shared_ptr<Asset> LoadTableAsset(std::string_view assetName, TableLoadReport& report) {
  platform::Loaded<std::shared_ptr<Asset>> asset =
      AssetBundleLoader::LoadAssetBundle<Asset>(TableManager::kBundleName, assetName);
  if (asset) return *asset;
  report.errors.push_back("table asset \"" + std::string(assetName) + "\": " + asset.Error());
  return nullptr;
}

// Refused at load rather than drawn in a wrong colour later.
std::string CheckRows(const std::vector<HorseProperty>& rows) {
  for (size_t k = 0; k < rows.size(); ++k) {
    // Stops at the first bad row, so a table with several bad colours reports one at a time. Rows
    // are counted from 1 in the message.
    if (!platform::ParseHtmlColor(rows[k].horseColor)) {
      return "row " + std::to_string(k + 1) + ": field \"horseColor\": expected an HTML colour, not \"" +
             rows[k].horseColor + "\"";
    }
  }
  return {};
}
// Chosen for row types without a check of their own. For horses the plain overload above wins,
// because a non-template function is preferred when both match equally well. A new check is added
// as another plain overload, declared before LoadList.
template <typename Row>
std::string CheckRows(const std::vector<Row>&) {
  return {};
}

// Replaces `list` with copies of the asset's rows when the asset loads; otherwise leaves it as it was.
// The asset stays cached in its open bundle, so its rows are copied, not taken.
template <typename Asset, typename Row, typename Interface>
void LoadList(std::string_view assetName, std::vector<Row> Asset::*field,
              std::vector<std::shared_ptr<const Interface>>& list, TableLoadReport& report) {
  std::shared_ptr<Asset> asset = LoadTableAsset<Asset>(assetName, report);
  if (asset == nullptr) return;
  // A reference into the asset, which the local shared pointer keeps alive until the copying is
  // done.
  const std::vector<Row>& rows = (*asset).*field;
  if (std::string fault = CheckRows(rows); !fault.empty()) {
    report.errors.push_back("table asset \"" + std::string(assetName) + "\": " + fault);
    return;
  }
  // The old list is dropped only after loading and checking have succeeded, so a failed reload
  // keeps the earlier rows. Rows already handed out stay valid, since their holders share
  // ownership.
  list.clear();
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(std::make_shared<const Row>(row));
}

// Looks up by place in the table, not by the row's own Index(). With 7 rows, 1 gives list[0], 7
// gives list[6], and 0, 8 or a negative number gives null. The test against 1 must come first,
// because a negative index cast to size_t would become huge.
template <typename Interface>
std::shared_ptr<const Interface> AtPosition(const std::vector<std::shared_ptr<const Interface>>& list,
                                            int32_t index) {
  if (index < 1 || static_cast<size_t>(index) > list.size()) return nullptr;
  return list[static_cast<size_t>(index - 1)];
}

}  // namespace

TableManager::~TableManager() {
  ClearList();
}

// The tables are loaded independently: a failure adds an error and the next one is still tried, so
// the result can mix new tables with earlier or empty ones. Callers must read the report to learn
// of it.
TableLoadReport TableManager::LoadTable() {
  TableLoadReport report;
  LoadList("HorseProperty", &HorsePropertyAsset::HorsePropertyList, _horseList, report);
  LoadList("JockeyProperty", &JockeyPropertyAsset::JockeyPropertyList, _jockeyList, report);
  LoadList("StadiumProperty", &StadiumPropertyAsset::StadiumPropertyList, _stadiumList, report);
  LoadList("StadiumTrackProperty", &StadiumTrackPropertyAsset::StadiumTrackPropertyList, _trackList, report);
  LoadList("ShopProperty", &ShopPropertyAsset::ShopPropertyList, _shopList, report);
  LoadList("ColorProperty", &ColorPropertyAsset::ColorPropertyList, _colorList, report);
  // A single record, so it does not go through LoadList. If loading fails, the earlier record is
  // kept.
  if (auto asset = LoadTableAsset<RaceDistancePropertyAsset>("RaceDistanceProperty", report)) {
    _raceDistanceProperty = std::make_shared<const RaceDistanceProperty>(asset->raceDistanceProperty);
  }

  // The hub reads the singleton's table at each stadium entry; reading _instance rather than Instance()
  // keeps a late call during quit from making a new table.
  if (this == _instance) {
    if (GameDataManager* hub = GameDataManager::Instance()) {
      // The callback captures nothing and looks up _instance on each call, so it holds no pointer
      // to this object and gives an empty list when there is no instance. It reads the colour list
      // at that moment, so a later reload is seen without setting it again.
      hub->SetColorTableSource([] {
        const TableManager* tables = _instance;
        return tables != nullptr ? tables->EntrantCloths() : std::vector<EntrantCloth>{};
      });
    }
  }
  return report;
}

// Releases the manager's share of the rows; a row still held by a caller lives on. Until the next
// successful load, the getters by number return null.
void TableManager::ClearList() {
  _horseList.clear();
  _jockeyList.clear();
  _stadiumList.clear();
  _trackList.clear();
  _shopList.clear();
  _colorList.clear();
}

std::shared_ptr<const IHorseProperty> TableManager::GetHorseData(int32_t index) const {
  return AtPosition(_horseList, index);
}

std::shared_ptr<const IJockeyProperty> TableManager::GetJockeyData(int32_t index) const {
  return AtPosition(_jockeyList, index);
}

std::shared_ptr<const IStadiumProperty> TableManager::GetStadiumData(int32_t index) const {
  return AtPosition(_stadiumList, index);
}

std::shared_ptr<const IStadiumTrackProperty> TableManager::GetTrackData(int32_t index) const {
  return AtPosition(_trackList, index);
}

std::shared_ptr<const IShopProperty> TableManager::GetShopData(int32_t index) const {
  return AtPosition(_shopList, index);
}

// Builds a fresh list in table order, so the cloth at position 0 comes from the first colour row.
// It is empty when no colour table is loaded.
std::vector<EntrantCloth> TableManager::EntrantCloths() const {
  std::vector<EntrantCloth> cloths;
  cloths.reserve(_colorList.size());
  for (const auto& row : _colorList) cloths.push_back({row->FabricColor(), row->PatternIndex()});
  return cloths;
}
