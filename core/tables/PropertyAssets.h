#pragma once

#include <vector>

#include "core/tables/Properties.h"
#include "platform/content/Records.h"

// The table assets of the bundle "table", data assets named after their row class, each holding one
// list of rows in table order (the race distance asset one record). In content:
// {"type": "HorsePropertyAsset", "fields": {"HorsePropertyList": [{"index": 1, ...}, ...]}}; rows carry
// the row class's fields by name, the grade by its value (S 0 to D 4), the fabric colour in one of
// content's colour forms.

class HorsePropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<HorseProperty> HorsePropertyList;
};
class JockeyPropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<JockeyProperty> JockeyPropertyList;
};
class StadiumPropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<StadiumProperty> StadiumPropertyList;
};
class StadiumTrackPropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<StadiumTrackProperty> StadiumTrackPropertyList;
};
class ShopPropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<ShopProperty> ShopPropertyList;
};
class ColorPropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<ColorProperty> ColorPropertyList;
};
class RaceDistancePropertyAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  RaceDistanceProperty raceDistanceProperty;
};

// Registers the row classes and the seven asset classes. Safe to call again.
void RegisterTableRecords(platform::RecordRegistry& records);
