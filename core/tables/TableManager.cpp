#include "core/tables/TableManager.h"

#include "core/data/GameDataManager.h"
#include "core/tables/JsonFields.h"
#include "core/tables/PropertyAssets.h"

namespace {

// Replaces `list` with the asset's rows when the asset loads; otherwise leaves it as it was.
template <typename Asset, typename Row, typename Interface>
void LoadList(const AssetTextSource& source, const char* assetName, std::vector<Row> Asset::*field,
              std::vector<std::shared_ptr<const Interface>>& list, TableLoadReport& report) {
  std::optional<Asset> asset = table_json::LoadAsset<Asset>(source, assetName, report);
  if (!asset) return;
  std::vector<Row>& rows = (*asset).*field;
  list.clear();
  list.reserve(rows.size());
  for (Row& row : rows) list.push_back(std::make_shared<const Row>(std::move(row)));
}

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

TableLoadReport TableManager::LoadTable(const AssetTextSource& source) {
  TableLoadReport report;
  LoadList(source, "HorseProperty", &HorsePropertyAsset::HorsePropertyList, _horseList, report);
  LoadList(source, "JockeyProperty", &JockeyPropertyAsset::JockeyPropertyList, _jockeyList, report);
  LoadList(source, "StadiumProperty", &StadiumPropertyAsset::StadiumPropertyList, _stadiumList, report);
  LoadList(source, "StadiumTrackProperty", &StadiumTrackPropertyAsset::StadiumTrackPropertyList, _trackList,
           report);
  LoadList(source, "ShopProperty", &ShopPropertyAsset::ShopPropertyList, _shopList, report);
  LoadList(source, "ColorProperty", &ColorPropertyAsset::ColorPropertyList, _colorList, report);
  if (std::optional<RaceDistancePropertyAsset> asset =
          table_json::LoadAsset<RaceDistancePropertyAsset>(source, "RaceDistanceProperty", report)) {
    _raceDistanceProperty =
        std::make_shared<const RaceDistanceProperty>(std::move(*asset->raceDistanceProperty));
  }

  // The hub reads the singleton's table at each stadium entry; reading _instance rather than Instance()
  // keeps a late call during quit from making a new table.
  if (this == _instance) {
    if (GameDataManager* hub = GameDataManager::Instance()) {
      hub->SetColorTableSource([] {
        const TableManager* tables = _instance;
        return tables != nullptr ? tables->EntrantCloths() : std::vector<EntrantCloth>{};
      });
    }
  }
  return report;
}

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

std::vector<EntrantCloth> TableManager::EntrantCloths() const {
  std::vector<EntrantCloth> cloths;
  cloths.reserve(_colorList.size());
  for (const auto& row : _colorList) cloths.push_back({row->FabricColor(), row->PatternIndex()});
  return cloths;
}
