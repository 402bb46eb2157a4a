#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/data/EntrantCloth.h"
#include "core/tables/AssetTextSource.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/util/DontDestorySingleton.h"

// The static tables of the bundle "table", read-only after loading. Rows are reached by their 1-based
// position in the table, never by their own `index` field; a number outside the table gives null.
// Rows are shared, so a row a caller holds stays valid across a reload. Main thread only.
class TableManager : public DontDestorySingleton<TableManager> {
 public:
  TableManager() = default;
  ~TableManager() override;

  static constexpr std::string_view kBundleName = "table";

  // Loads the seven table assets of the bundle "table" ("HorseProperty", ..., "RaceDistanceProperty")
  // through AssetBundleLoader. A table whose asset is missing, malformed or of another class keeps what
  // it held (empty before the first load) and is named in the report; every other table is replaced.
  // The singleton's load also lets the game state dress entrants from the colour table.
  TableLoadReport LoadTable();
  void ClearList();  // empties the six lists; the race distance record stays

  std::shared_ptr<const IHorseProperty> GetHorseData(int32_t index) const;
  std::shared_ptr<const IJockeyProperty> GetJockeyData(int32_t index) const;
  std::shared_ptr<const IStadiumProperty> GetStadiumData(int32_t index) const;
  std::shared_ptr<const IStadiumTrackProperty> GetTrackData(int32_t index) const;
  std::shared_ptr<const IShopProperty> GetShopData(int32_t index) const;

  // Fresh copies of the whole tables, in table order.
  std::vector<std::shared_ptr<const IStadiumProperty>> StadiumProperties() const { return _stadiumList; }
  std::vector<std::shared_ptr<const IStadiumTrackProperty>> TrackProperties() const { return _trackList; }
  std::vector<std::shared_ptr<const IShopProperty>> ShopProperties() const { return _shopList; }
  std::vector<std::shared_ptr<const IColorProperty>> ColorProperties() const { return _colorList; }
  // Null until a race distance asset has loaded.
  std::shared_ptr<const IRaceDistanceProperty> RaceDistanceProperty_() const { return _raceDistanceProperty; }

  // The colour table as the game state takes it: row k dresses the k-th entrant.
  std::vector<EntrantCloth> EntrantCloths() const;

 private:
  std::vector<std::shared_ptr<const IHorseProperty>> _horseList;
  std::vector<std::shared_ptr<const IJockeyProperty>> _jockeyList;
  std::vector<std::shared_ptr<const IStadiumProperty>> _stadiumList;
  std::vector<std::shared_ptr<const IStadiumTrackProperty>> _trackList;
  std::vector<std::shared_ptr<const IShopProperty>> _shopList;
  std::vector<std::shared_ptr<const IColorProperty>> _colorList;
  std::shared_ptr<const IRaceDistanceProperty> _raceDistanceProperty;
};
