/*
 * Writes the seven table assets into a "table" bundle, loads them through TableManager and checks
 * look-ups, reloads, clearing and refusals. A load goes on past a bad asset: the failure adds one
 * message to the report, the other tables fill, and the table at fault keeps the rows it had. Row
 * numbers given to the getters are positions counted from 1, not the numbers written in the rows.
 * The last test uses the shared instances and resets both of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/data/GameDataManager.h"
#include "core/tables/TableManager.h"
#include "tests/core/tables/BundleFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One name per table asset. The count matters: a load without a bundle is expected to give seven
// errors, one for each name.
const std::vector<std::string> kTableAssets = {"HorseProperty",        "JockeyProperty", "StadiumProperty",
                                               "StadiumTrackProperty", "ShopProperty",   "ColorProperty",
                                               "RaceDistanceProperty"};

// The bundle "table" written from the fixtures (some changed), then loaded as the game does.
TableLoadReport LoadBundle(TableManager& tables, const BundleFolder& bundles,
                           const std::map<std::string, std::optional<std::string>>& changes = {}) {
  // The bundle of an earlier load is let go before its file is written again, so that a second
  // load within one test reads the new content.
  AssetBundleLoader::UnLoadAssetBundle();
  // In the changes a text replaces the fixture's asset, while nullopt leaves that asset out of the
  // bundle.
  bundles.WriteFixtures("table", kTableAssets, changes);
  return tables.LoadTable();
}

// Each test gets its own folder and its own manager rather than the shared instance, so rows
// loaded by one test cannot satisfy another.
class TableManagerTest : public ::testing::Test {
 protected:
  TableLoadReport Load(const std::map<std::string, std::optional<std::string>>& changes = {}) {
    return LoadBundle(tables, bundles, changes);
  }

  BundleFolder bundles;
  TableManager tables;
};

TEST_F(TableManagerTest, RowsAreFoundByPositionWhateverTheirOwnNumber) {
  ASSERT_TRUE(Load().Ok());

  // The fixture's stadiums number themselves 101, 102, 103; horses 1001 on; tracks 11, 12, 21, 31.
  ASSERT_NE(tables.GetStadiumData(1), nullptr);
  // Position 1 holds the stadium that numbers itself 101. Asking for 101 would be asking for a row
  // far past the end.
  EXPECT_EQ(tables.GetStadiumData(1)->Index(), 101);
  EXPECT_EQ(tables.GetStadiumData(1)->SceneName(), "Greenfield");
  EXPECT_EQ(tables.GetStadiumData(3)->MaxBetCoinTotal(), 5000000);
  EXPECT_EQ(tables.GetTrackData(3)->SceneName(), "Riverside_1400");
  EXPECT_EQ(tables.GetHorseData(14)->HorseName(), "Lucky Fern");
  EXPECT_EQ(tables.GetHorseData(2)->Grade(), HorseGrade::A);
  EXPECT_FLOAT_EQ(tables.GetHorseData(2)->Size(), 0.975f);
  EXPECT_EQ(tables.GetJockeyData(12)->Index(), 2012);
  EXPECT_EQ(tables.GetShopData(4)->Index(), 2001);
  EXPECT_EQ(tables.GetShopData(4)->CoinAmount(), 10000);

  // Numbers outside the tables (as a server might send) give nothing rather than a stray row.
  for (int32_t outside : {0, -1, 4, 102}) EXPECT_EQ(tables.GetStadiumData(outside), nullptr) << outside;
  // There are 14 horses and 6 shop rows, so 15 and 7 are the first positions past the end. In the
  // loop above, 102 is a stadium's own number and still finds nothing.
  EXPECT_EQ(tables.GetHorseData(15), nullptr);
  EXPECT_EQ(tables.GetShopData(7), nullptr);
}

TEST_F(TableManagerTest, WholeTablesAndRaceDistances) {
  ASSERT_TRUE(Load().Ok());

  EXPECT_EQ(tables.StadiumProperties().size(), 3u);
  EXPECT_EQ(tables.TrackProperties().size(), 4u);
  const auto shop = tables.ShopProperties();
  ASSERT_EQ(shop.size(), 6u);
  EXPECT_GT(shop[0]->PriceInCash(), 0.0f);  // sold through the store
  EXPECT_EQ(shop[0]->Currency(), "USD");
  EXPECT_EQ(shop[5]->PriceInCash(), 0.0f);  // sold for dia
  EXPECT_EQ(shop[5]->PayingDiaAmount(), 100);

  const auto colours = tables.ColorProperties();
  ASSERT_EQ(colours.size(), 12u);
  // The returned vector counts from 0, unlike the getters, so colours[2] is the third row, red.
  EXPECT_EQ(colours[2]->FabricColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

  ASSERT_NE(tables.RaceDistanceProperty_(), nullptr);
  EXPECT_THAT(tables.RaceDistanceProperty_()->Distances(), ElementsAre(1000, 1200, 1400, 1600));
  EXPECT_THAT(tables.RaceDistanceProperty_()->LastDistances(), ElementsAre(300, 350, 400, 450));
}

TEST_F(TableManagerTest, ArraysHandedOutAreCopies) {
  ASSERT_TRUE(Load().Ok());
  auto shop = tables.ShopProperties();
  // Emptying the returned vector must not touch the manager's list, so the next call still gives 6
  // rows.
  shop.clear();
  EXPECT_EQ(tables.ShopProperties().size(), 6u);

  auto distances = tables.RaceDistanceProperty_()->Distances();
  distances.push_back(9999);
  EXPECT_EQ(tables.RaceDistanceProperty_()->Distances().size(), 4u);
}

TEST_F(TableManagerTest, LoadingTwiceKeepsOneCopyOfEachTable) {
  ASSERT_TRUE(Load().Ok());
  // Taken before the second load and read after it, so the row must outlive its replacement in the
  // manager.
  const auto heldRow = tables.GetHorseData(1);
  ASSERT_TRUE(Load().Ok());

  EXPECT_EQ(tables.StadiumProperties().size(), 3u);
  EXPECT_EQ(tables.ColorProperties().size(), 12u);
  // The horse table has 14 rows. If the second load appended instead of replacing, position 15
  // would hold the first horse again.
  EXPECT_EQ(tables.GetHorseData(15), nullptr);
  EXPECT_EQ(heldRow->HorseName(), "Silver Comet");  // a row held across a reload stays valid
}

TEST_F(TableManagerTest, ClearListEmptiesTheTablesButKeepsTheDistances) {
  ASSERT_TRUE(Load().Ok());
  // The row tables are emptied, while the single race distance record stays, so its pointer must
  // not be used to tell whether tables are loaded.
  tables.ClearList();
  EXPECT_EQ(tables.GetHorseData(1), nullptr);
  EXPECT_TRUE(tables.ColorProperties().empty());
  EXPECT_NE(tables.RaceDistanceProperty_(), nullptr);
}

// Wraps the fields in the envelope the loader expects. Both texts are pasted in as they are,
// without escaping, so the fields must already be a JSON object.
std::string Asset(const char* type, const char* fields) {
  return std::string("{\"type\": \"") + type + "\", \"fields\": " + fields + "}";
}

// Each malformed asset is refused with a message naming the asset and where it is at fault; the
// bundler refuses the same content at build time.
TEST_F(TableManagerTest, MalformedTablesAreRefusedWithAClearMessage) {
  struct Case {
    const char* asset;
    std::string text;
    std::vector<std::string> message;  // each a part of the message
  };
  // The cases go from broken JSON, through a wrong top level or list field, to single values of
  // the wrong kind. An index of 3000000000 is a valid JSON number but exceeds the 32-bit limit of
  // 2147483647. The misspelt "trak" stands in the second row and on the second line of its text,
  // and the message must contain ":2".
  const Case cases[] = {
      {"StadiumProperty", "{\"type\": \"StadiumPropertyAsset\", \"fields\": {", {"StadiumProperty"}},
      {"StadiumProperty", "[]", {"StadiumProperty"}},
      {"StadiumProperty", Asset("StadiumPropertyAsset", R"({"rows": []})"), {"rows"}},
      {"StadiumProperty",
       Asset("StadiumPropertyAsset", R"({"StadiumPropertyList": {}})"),
       {"StadiumPropertyList"}},
      {"StadiumTrackProperty",
       Asset("StadiumTrackPropertyAsset", R"({"StadiumTrackPropertyList": [{"index": 1, "sceneName": "A"},
           {"index": 2, "sceneName": "B", "trak": 1200}]})"),
       {"trak", ":2"}},
      {"StadiumTrackProperty",
       Asset("StadiumTrackPropertyAsset", R"({"StadiumTrackPropertyList": [{"index": 1, "sceneName": 7}]})"),
       {"sceneName"}},
      {"JockeyProperty",
       Asset("JockeyPropertyAsset", R"({"JockeyPropertyList": [{"index": 1, "tnc": 1.5}]})"),
       {"tnc"}},
      {"JockeyProperty",
       Asset("JockeyPropertyAsset", R"({"JockeyPropertyList": [{"index": 3000000000, "tnc": 1}]})"),
       {"index"}},
      {"ShopProperty",
       Asset("ShopPropertyAsset", R"({"ShopPropertyList": [{"index": 1, "priceInCash": "0.99"}]})"),
       {"priceInCash"}},
      {"HorseProperty",
       Asset("HorsePropertyAsset", R"({"HorsePropertyList": [{"index": 1, "horseColor": "brownish"}]})"),
       {"row 1: field \"horseColor\": expected an HTML colour"}},
      {"ColorProperty",
       Asset("ColorPropertyAsset", R"({"ColorPropertyList": [{"fabricColor": "red-ish"}]})"),
       {"fabricColor"}},
      {"ColorProperty", Asset("ColorPropertyAsset", R"({"ColorPropertyList": [7]})"), {"must be an object"}},
      {"RaceDistanceProperty",
       Asset("RaceDistancePropertyAsset", R"({"raceDistanceProperty": {"distanceList": [1000, "1200"]}})"),
       {"distanceList"}},
      // An asset of another class is refused too.
      {"ShopProperty", Asset("ColorPropertyAsset", R"({"ColorPropertyList": []})"), {"ShopPropertyAsset"}},
  };
  for (const Case& c : cases) {
    // A new manager for each case: as a refused table keeps its old rows, a reused one would still
    // hold those of the case before and hide the failure.
    TableManager fresh;
    const TableLoadReport report = LoadBundle(fresh, bundles, {{c.asset, c.text}});
    // Stops the test here when the count is wrong, since the checks below read errors[0].
    ASSERT_EQ(report.errors.size(), 1u) << c.text;
    EXPECT_THAT(report.errors[0], HasSubstr(std::string("table asset \"") + c.asset + "\"")) << c.text;
    for (const std::string& part : c.message) EXPECT_THAT(report.errors[0], HasSubstr(part)) << c.text;
    // The other tables still load.
    EXPECT_EQ(fresh.TrackProperties().empty(), std::string(c.asset) == "StadiumTrackProperty");
    // The two sides must differ. For a bad ShopProperty the right side is true, so horse 1 must
    // exist; for a bad HorseProperty it is false, so horse 1 must be null.
    EXPECT_NE(fresh.GetHorseData(1) == nullptr, std::string(c.asset) != "HorseProperty");
  }
}

TEST_F(TableManagerTest, AMissingOrBrokenTableKeepsWhatItHeld) {
  // Nothing was loaded before, so the shop table that is left out stays empty while the stadiums
  // fill.
  const TableLoadReport missing = Load({{"ShopProperty", std::nullopt}});
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_THAT(missing.errors[0], HasSubstr("table asset \"ShopProperty\": "));
  EXPECT_THAT(missing.errors[0], HasSubstr("ShopProperty"));
  EXPECT_TRUE(tables.ShopProperties().empty());
  EXPECT_EQ(tables.StadiumProperties().size(), 3u);

  ASSERT_TRUE(Load().Ok());
  // Now both tables hold rows from a good load. Neither "{" nor "x" parses, which gives two
  // errors, and the six shop rows and the distances stay.
  const TableLoadReport broken = Load({{"ShopProperty", "{"}, {"RaceDistanceProperty", "x"}});
  EXPECT_EQ(broken.errors.size(), 2u);
  EXPECT_EQ(tables.ShopProperties().size(), 6u);
  EXPECT_NE(tables.RaceDistanceProperty_(), nullptr);
}

TEST_F(TableManagerTest, NoBundleReportsEveryTableMissing) {
  // Calls the manager directly instead of through LoadBundle, so no bundle has been written. The
  // load reports this once per table.
  const TableLoadReport report = tables.LoadTable();
  ASSERT_EQ(report.errors.size(), 7u);
  EXPECT_THAT(report.errors[0], HasSubstr("bundle 'table'"));
  EXPECT_EQ(tables.RaceDistanceProperty_(), nullptr);
}

// The tables stay whole after the pass through "Loading" closes their bundle.
TEST_F(TableManagerTest, RowsOutliveTheirClosedBundle) {
  ASSERT_TRUE(Load().Ok());
  // Closing the bundle and then deleting its file leaves no source to read from, so the rows must
  // already be held in full by the manager.
  AssetBundleLoader::UnLoadAssetBundle();
  std::filesystem::remove(bundles.Path() / "table");
  EXPECT_EQ(tables.GetStadiumData(1)->SceneName(), "Greenfield");
  EXPECT_EQ(tables.ColorProperties().size(), 12u);
}

// A plain test on the shared instance, because the game state takes its colours from there and
// would not see a fixture's own manager.
TEST(TableManagerSingletonTest, TheGameStateDressesEntrantsFromTheColourTable) {
  const BundleFolder bundles;
  ASSERT_TRUE(LoadBundle(*TableManager::Instance(), bundles).Ok());

  Stadium stadium;
  stadium.stadiumNo_ = 1;
  stadium.trackNo_ = 1;
  // Lane 5 comes first on purpose: entrant 0 must get the first colour row, white, and not the
  // fifth.
  for (int16_t lane : {int16_t{5}, int16_t{1}, int16_t{2}}) {
    stadium.entrants_.push_back(Entrant{lane, lane, lane, {}, {}, {}, {}});
  }
  GameDataManager::Instance()->SetStadiumData(stadium);

  // Row k of the colour table dresses the k-th entrant, whatever its lane.
  const IStadiumData& data = GameDataManager::Instance()->CurrentStadiumData();
  ASSERT_EQ(data.EntrantListCount(), 3);
  EXPECT_EQ(data.GetEntrantData(0)->FabricColor(), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(data.GetEntrantData(1)->FabricColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(data.GetEntrantData(2)->FabricColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(data.GetEntrantData(2)->PatternIndex(), 3);

  // After the table is gone the hub's source reads an empty table instead of a dead one.
  TableManager::ResetForTests();
  // The same stadium is set again with the table gone. The third entrant, red a moment ago, now
  // falls back to white.
  GameDataManager::Instance()->SetStadiumData(stadium);
  EXPECT_EQ(GameDataManager::Instance()->CurrentStadiumData().GetEntrantData(2)->FabricColor(),
            glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
  // The game state is shared as well, so it is reset to keep this stadium out of later tests.
  GameDataManager::ResetForTests();
}

}  // namespace
