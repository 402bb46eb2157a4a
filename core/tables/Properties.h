/*
 * Defines the concrete rows behind the read-only interfaces of PropertyInterfaces.h. Values come
 * either from a constructor that reads text cells or from content, through the public fields that
 * RegisterTableRecords lists by member pointer. TableManager hands rows out as pointers to the
 * const interfaces, so its callers see the getters and not the fields. A new field therefore
 * touches several places: the member and its getter, the interface, the cell constructor and the
 * registration.
 */
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/tables/PropertyInterfaces.h"
#include "platform/engine/Math.h"

// The rows of the static tables. Each also has a constructor from one row of text cells in field
// order (numbers in decimal, the grade by name, colours as HTML colour texts) that throws
// TableFormatError naming the bad cell; the game itself reads the tables as data assets of the bundle
// "table" (see PropertyAssets.h).

class HorseProperty final : public IHorseProperty {
 public:
  // Leaves the row with the initial values given at the fields below.
  HorseProperty() = default;
  explicit HorseProperty(std::span<const std::string> cells);

  int32_t Index() const override { return index; }
  // Text getters return a reference into the row, so it is valid only while the row lives. Keep
  // the shared pointer from TableManager for as long as the text is used.
  const std::string& HorseName() const override { return horseName; }
  HorseGrade Grade() const override { return grade; }
  int32_t CON() const override { return con; }
  int32_t STR() const override { return str; }
  int32_t AGL() const override { return agl; }
  int32_t STA() const override { return sta; }
  const std::string& HorseKind() const override { return horseKind; }
  int32_t Weight() const override { return weight; }
  float Size() const override { return size; }
  const std::string& HorseColor() const override { return horseColor; }
  int32_t StadiumID() const override { return stadiumID; }

  // The fields are public because RegisterTableRecords takes pointers to them; code that reads
  // tables should go through the interface.
  int32_t index = 0;
  std::string horseName;
  // S has the value 0, so this field alone cannot tell a default row from one graded S.
  HorseGrade grade = HorseGrade::S;
  int32_t con = 0;
  int32_t str = 0;
  int32_t agl = 0;
  int32_t sta = 0;
  std::string horseKind;
  int32_t weight = 0;
  // Starts at 1, unlike the other numbers of this row, which start at 0.
  float size = 1.0f;
  // Kept as text, not as a parsed colour. The cell constructor checks it at once; for rows from
  // content, CheckRows in TableManager.cpp does so before the list is replaced.
  std::string horseColor;
  int32_t stadiumID = 0;
};

// Five integers, one cell each. The constructor checks only that they parse, not their range, so
// zero and negative values are accepted.
class JockeyProperty final : public IJockeyProperty {
 public:
  JockeyProperty() = default;
  explicit JockeyProperty(std::span<const std::string> cells);

  int32_t Index() const override { return index; }
  int32_t TNC() const override { return tnc; }
  int32_t BLC() const override { return blc; }
  int32_t RFX() const override { return rfx; }
  int32_t StadiumID() const override { return stadiumID; }

  // The number stored in the row. TableManager::GetJockeyData looks up by position in the list
  // instead, so the two agree only if the table numbers its rows 1, 2, 3 and so on without gaps.
  int32_t index = 0;
  int32_t tnc = 0;
  int32_t blc = 0;
  int32_t rfx = 0;
  int32_t stadiumID = 0;
};

// The coin limits are stored as given: no check is made here that the minimum lies below the
// maximums or that they are multiples of unit.
class StadiumProperty final : public IStadiumProperty {
 public:
  StadiumProperty() = default;
  explicit StadiumProperty(std::span<const std::string> cells);

  int32_t Index() const override { return index; }
  int32_t NameIndex() const override { return nameIndex; }
  const std::string& SceneName() const override { return sceneName; }
  int32_t IntervalMin() const override { return intervalMin; }
  int64_t MinBetCoin() const override { return minBetCoin; }
  int64_t Unit() const override { return unit; }
  int64_t MaxBetCoinAccount() const override { return maxBetCoinAccount; }
  int64_t MaxBetCoinTotal() const override { return maxBetCoinTotal; }
  float ChargeRatioStadium() const override { return chargeRatioStadium; }
  float StartPosSpace() const override { return startPosSpace; }
  float HorseSpace() const override { return horseSpace; }

  int32_t index = 0;
  int32_t nameIndex = 0;
  std::string sceneName;
  int32_t intervalMin = 0;
  // The four coin fields are 64-bit in the interface, here and in the cell constructor; narrowing
  // one of these places would cut large amounts.
  int64_t minBetCoin = 0;
  int64_t unit = 0;
  int64_t maxBetCoinAccount = 0;
  int64_t maxBetCoinTotal = 0;
  float chargeRatioStadium = 0.0f;
  float startPosSpace = 0.0f;
  float horseSpace = 0.0f;
};

// The class checks no relation between track, straight and curve; it returns the numbers as the
// table gives them.
class StadiumTrackProperty final : public IStadiumTrackProperty {
 public:
  StadiumTrackProperty() = default;
  explicit StadiumTrackProperty(std::span<const std::string> cells);

  int32_t Index() const override { return index; }
  const std::string& SceneName() const override { return sceneName; }
  int32_t Track() const override { return track; }
  int32_t HorseNumber() const override { return horseNumber; }
  int32_t Straight() const override { return straight; }
  int32_t Curve() const override { return curve; }

  int32_t index = 0;
  std::string sceneName;
  int32_t track = 0;
  int32_t horseNumber = 0;
  int32_t straight = 0;
  int32_t curve = 0;
};

// Amounts are whole numbers and only the cash price is a fraction. coinAmount is 64-bit, while the
// dia amounts and mileage are 32-bit.
class ShopProperty final : public IShopProperty {
 public:
  ShopProperty() = default;
  explicit ShopProperty(std::span<const std::string> cells);

  int32_t Index() const override { return index; }
  const std::string& Name() const override { return name; }
  const std::string& Currency() const override { return currency; }
  float PriceInCash() const override { return priceInCash; }
  int32_t DiaAmount() const override { return diaAmount; }
  int32_t PayingDiaAmount() const override { return payingDiaAmount; }
  int64_t CoinAmount() const override { return coinAmount; }
  int32_t Mileage() const override { return mileage; }

  int32_t index = 0;
  std::string name;
  std::string currency;
  // By the rule at IShopProperty::PriceInCash, the initial 0 means a product that is not bought
  // through the store.
  float priceInCash = 0.0f;
  int32_t diaAmount = 0;
  int32_t payingDiaAmount = 0;
  int64_t coinAmount = 0;
  int32_t mileage = 0;
};

class ColorProperty final : public IColorProperty {
 public:
  ColorProperty() = default;
  explicit ColorProperty(std::span<const std::string> cells);

  // Converts the platform colour to the glm type of the interface, component by component, with no
  // scaling.
  glm::vec4 FabricColor() const override {
    return {fabricColor.r, fabricColor.g, fabricColor.b, fabricColor.a};
  }
  int32_t PatternIndex() const override { return patternIndex; }

  platform::Color fabricColor = platform::kColorWhite;
  int32_t patternIndex = 0;
};

// Unlike the other rows, this one is a single record for the whole table, and TableManager keeps
// one pointer to it instead of a list.
class RaceDistanceProperty final : public IRaceDistanceProperty {
 public:
  // Gives two empty lists.
  RaceDistanceProperty() = default;
  // Two rows of cells (distances, last distances): in each the first cell is a label, empty cells
  // are skipped and every other cell is an integer.
  RaceDistanceProperty(std::span<const std::string> distanceCells,
                       std::span<const std::string> lastDistanceCells);

  // Returned by value, so a caller may change the result or keep it after the row is gone. Each
  // call copies the vector, so fetch it once before a loop.
  std::vector<int32_t> Distances() const override { return distanceList; }
  std::vector<int32_t> LastDistances() const override { return lastDistanceList; }

  // Both lists keep the order of their source. Nothing sorts them here, so the ascending order
  // that the interface states for LastDistances has to be present in the table. Their lengths are
  // independent of each other.
  std::vector<int32_t> distanceList;
  std::vector<int32_t> lastDistanceList;
};

// The grade of its name ("S" to "D"); throws TableFormatError for any other text.
HorseGrade ParseHorseGrade(const std::string& name);
