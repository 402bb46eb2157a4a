/*
 * Builds table rows from text cells. The constructors wrap their cells in a TableCells and read
 * them by fixed position, so the column order of the table must match the positions here; only the
 * race distance rows take as many cells as they are given. A missing or unreadable cell throws
 * TableFormatError out of the constructor, so no half-filled row is left behind. In the fixed
 * rows, cells past the last position read are ignored without an error.
 */
#include "core/tables/Properties.h"

#include "core/tables/TableCells.h"

namespace {

// Starts at 1 to pass over the label and keeps the cell order: {"m", "1000", "", "1200"} gives
// {1000, 1200}. A row that is empty or holds only its label gives an empty list.
std::vector<int32_t> ReadDistanceRow(std::span<const std::string> cells) {
  const TableCells row(cells);
  std::vector<int32_t> values;
  for (size_t k = 1; k < row.Count(); ++k) {
    if (row.Text(k).empty()) continue;
    values.push_back(row.Int32(k));
  }
  return values;
}

}  // namespace

// The position in kNames becomes the enum value, so both must keep the same order: "B" is found at
// 2, which is HorseGrade::B. The match is exact, so "b" throws.
HorseGrade ParseHorseGrade(const std::string& name) {
  static constexpr const char* kNames[] = {"S", "A", "B", "C", "D"};
  for (int32_t grade = 0; grade < 5; ++grade) {
    if (name == kNames[grade]) return static_cast<HorseGrade>(grade);
  }
  throw TableFormatError("grade \"" + name + "\": expected S, A, B, C or D");
}

HorseProperty::HorseProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  horseName = row.Text(1);
  try {
    grade = ParseHorseGrade(row.Text(2));
  } catch (const TableFormatError&) {
    // ParseHorseGrade knows the text but not its place, so its error is replaced by one that names
    // the cell: position 2 is reported as cell 3. A missing cell also ends up here and is shown as
    // empty text.
    row.Fail(2, "a grade S, A, B, C or D");
  }
  con = row.Int32(3);
  str = row.Int32(4);
  agl = row.Int32(5);
  sta = row.Int32(6);
  horseKind = row.Text(7);
  weight = row.Int32(8);
  size = row.Float(9);
  horseColor = row.Text(10);
  row.HtmlColor(10);  // refused here rather than drawn in a wrong colour later
  stadiumID = row.Int32(11);
}

JockeyProperty::JockeyProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  tnc = row.Int32(1);
  blc = row.Int32(2);
  rfx = row.Int32(3);
  stadiumID = row.Int32(4);
}

StadiumProperty::StadiumProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  nameIndex = row.Int32(1);
  sceneName = row.Text(2);
  intervalMin = row.Int32(3);
  // Coin amounts are read as 64-bit numbers, so they may exceed 2147483647.
  minBetCoin = row.Int64(4);
  unit = row.Int64(5);
  maxBetCoinAccount = row.Int64(6);
  maxBetCoinTotal = row.Int64(7);
  chargeRatioStadium = row.Float(8);
  startPosSpace = row.Float(9);
  horseSpace = row.Float(10);
}

StadiumTrackProperty::StadiumTrackProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  sceneName = row.Text(1);
  track = row.Int32(2);
  horseNumber = row.Int32(3);
  straight = row.Int32(4);
  curve = row.Int32(5);
}

ShopProperty::ShopProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  name = row.Text(1);
  currency = row.Text(2);
  priceInCash = row.Float(3);
  diaAmount = row.Int32(4);
  payingDiaAmount = row.Int32(5);
  coinAmount = row.Int64(6);
  mileage = row.Int32(7);
}

ColorProperty::ColorProperty(std::span<const std::string> cells) {
  const TableCells row(cells);
  // The reader returns a glm::vec4 while the field is a platform::Color, hence the copy by
  // component.
  const glm::vec4 colour = row.HtmlColor(0);
  fabricColor = {colour.r, colour.g, colour.b, colour.a};
  patternIndex = row.Int32(1);
}

RaceDistanceProperty::RaceDistanceProperty(std::span<const std::string> distanceCells,
                                           std::span<const std::string> lastDistanceCells)
    : distanceList(ReadDistanceRow(distanceCells)), lastDistanceList(ReadDistanceRow(lastDistanceCells)) {}
