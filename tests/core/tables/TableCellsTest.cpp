/*
 * Builds table rows straight from lists of text cells, with no bundle or manager, and checks what
 * their getters return. Well-formed cells cover numbers, colours, grades and escaped text. A cell
 * that cannot be read makes the row's constructor throw TableFormatError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables/LocalizationData.h"
#include "core/tables/Properties.h"
#include "core/tables/TableCells.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Cells = std::vector<std::string>;

TEST(TableCellsTest, RowsFromAuthoredCells) {
  const HorseProperty horse(
      Cells{"7", "Night Owl", "C", "61", "62", "63", "64", "Closer", "480", "1.05", "#3B2416", "2"});
  EXPECT_EQ(horse.Index(), 7);
  EXPECT_EQ(horse.HorseName(), "Night Owl");
  EXPECT_EQ(horse.Grade(), HorseGrade::C);
  EXPECT_EQ(horse.STA(), 64);
  EXPECT_FLOAT_EQ(horse.Size(), 1.05f);
  EXPECT_EQ(horse.HorseColor(), "#3B2416");

  // The bet total, 50000000000, is above the 32-bit limit of 2147483647, so this row also proves
  // that the cell is read into a wider integer.
  const StadiumProperty stadium(
      Cells{"1", "7", "Greenfield", "5", "100", "100", "10000", "50000000000", "0.1", "3", "1.5"});
  EXPECT_EQ(stadium.MaxBetCoinTotal(), 50000000000);
  EXPECT_FLOAT_EQ(stadium.HorseSpace(), 1.5f);

  const ColorProperty colour(Cells{"#FF000080", "3"});
  EXPECT_FLOAT_EQ(colour.FabricColor().r, 1.0f);
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(colour.FabricColor().a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(colour.PatternIndex(), 3);

  const ShopProperty shop(Cells{"1001", "Dia 100", "USD", "0.99", "100", "0", "0", "1"});
  EXPECT_FLOAT_EQ(shop.PriceInCash(), 0.99f);
}

TEST(TableCellsTest, BadCellsAreNamed) {
  EXPECT_THROW(
      {
        try {
          JockeyProperty(Cells{"1", "2", "many", "4", "5"});
        } catch (const TableFormatError& error) {
          // Cells count from 1 in the message, so "many" is cell 3. The rethrow lets the outer
          // check see the exception type.
          EXPECT_THAT(error.what(), HasSubstr("cell 3 \"many\": expected a 32-bit integer"));
          throw;
        }
      },
      TableFormatError);
  EXPECT_THROW(StadiumTrackProperty(Cells{"1", "Track"}), TableFormatError);  // too few cells
  EXPECT_THROW(ColorProperty(Cells{"reddish", "1"}), TableFormatError);
}

TEST(TableCellsTest, RaceDistancesSkipTheLabelAndEmptyCells) {
  const RaceDistanceProperty record(Cells{"Distance", "1000", "", "1200"}, Cells{"Last", "300", "400", ""});
  EXPECT_THAT(record.Distances(), ElementsAre(1000, 1200));
  EXPECT_THAT(record.LastDistances(), ElementsAre(300, 400));
  EXPECT_THROW(RaceDistanceProperty(Cells{"Distance", "1000m"}, Cells{"Last"}), TableFormatError);
}

TEST(TableCellsTest, TextCellsAreUnescaped) {
  // In these literals "\\n" is a backslash and an n, which become one line break; a backslash
  // before another letter stays.
  const LocalizationData row(Cells{"12", "a^b\\nc", "x\\y", "1^000", "end\\n"});
  EXPECT_EQ(row.Index(), 12);
  EXPECT_THAT(row.Languages(), ElementsAre("a,b\nc", "x\\y", "1,000", "end\n"));
  EXPECT_EQ(UnescapeLocalizationCell("\\"), "\\");  // a lone backslash at the end stays
}

}  // namespace
