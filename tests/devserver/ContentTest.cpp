// The devserver reads the same content as the client: tables, tracks and the client's endpoint.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/util/TrackLine.h"
#include "devserver/DevServer.h"
#include "devserver/GameTables.h"
#include "devserver/RaceSimulation.h"
#include "devserver/ReplayValidator.h"
#include "devserver/ServerSettings.h"
#include "devserver/TrackAsset.h"
#include "tests/support/TempFolder.h"

namespace {

const std::filesystem::path kContent = GALLOP_SOURCE_CONTENT;

// Creates the parent folders first. Binary mode keeps line ends as given, and the temporary stream
// closes at the end of its statement, so the file is complete when the caller reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The tables the devserver runs on with the sample content.
GameTables SampleTables() {
  // The content is loaded over the default tables. A failed load is reported with EXPECT, since
  // ASSERT cannot be used in a function that returns a value, and the caller then goes on with
  // what the tables hold.
  GameTables tables = DefaultTables();
  std::string error;
  EXPECT_TRUE(LoadTables(kContent / "table", tables, error)) << error;
  return tables;
}

}  // namespace

// Loads the key points of every track in the table, builds a server from them, then compares the
// server's table rows with lengths measured on the server's own track lines.
TEST(DevserverContent, EveryTrackRowTakesItsLengthsFromItsKeyLine) {
  DevServerSettings settings;
  settings.tables = SampleTables();
  ASSERT_FALSE(settings.tables.tracks.empty());
  for (std::size_t i = 0; i < settings.tables.tracks.size(); ++i) {
    // Track numbers start at 1 while rows start at 0, so row 0 is track 1.
    const auto trackNo = static_cast<int16_t>(i + 1);
    SCOPED_TRACE("track " + std::to_string(trackNo));
    std::string error;
    auto points = LoadTrackAsset(kContent, trackNo, error);
    ASSERT_TRUE(points) << error;
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print every
    // fault found.
    EXPECT_EQ(CheckTrackShape(*points), std::vector<std::string>{});
    settings.tracks[trackNo] = *points;
  }
  // The server is built only once settings.tracks is full. The loop below reads the rows through
  // server.Tables(), so it checks the rows the server runs on and not the ones passed in.
  const DevServer server(settings);
  for (std::size_t i = 0; i < settings.tables.tracks.size(); ++i) {
    const auto trackNo = static_cast<int16_t>(i + 1);
    SCOPED_TRACE("track " + std::to_string(trackNo));
    const TrackLine& line = *server.Track(trackNo);
    const StadiumTrackProperty& row = server.Tables().tracks[i];
    // A tolerance of 0.5 is the most that rounding to a whole number can lose. Straight and curve
    // must match the measurement exactly.
    EXPECT_NEAR(line.Length(), static_cast<float>(row.Track()), 0.5f);
    const TrackMeasure measure = MeasureTrack(line);
    EXPECT_EQ(row.Straight(), measure.straight);
    EXPECT_EQ(row.Curve(), measure.curve);
    EXPECT_GE(row.Straight(), 150);
  }
}

// Simulates a field of 12 in every stadium, with that stadium's own spacing and track, and lets
// the validator judge the result.
TEST(DevserverContent, FullFieldsRunEachStadiumsTrackWithinTheirLanes) {
  const GameTables tables = SampleTables();
  for (std::size_t s = 0; s < tables.stadiums.size(); ++s) {
    const StadiumProperty& stadium = tables.stadiums[s];
    const int16_t trackNo = tables.TrackOf(static_cast<int16_t>(s + 1));
    SCOPED_TRACE(stadium.SceneName() + " on track " + std::to_string(trackNo));
    std::string error;
    auto points = LoadTrackAsset(kContent, trackNo, error);
    ASSERT_TRUE(points) << error;
    TrackLine line(*points);
    // The setup points at the line, so the line must outlive it. The empty braces are the runners,
    // filled in below, and 7 is a fixed seed, so a failing race can be run again.
    RaceSetup setup{&line, stadium.StartPosSpace(), stadium.HorseSpace(), {}, 7};
    // Lane n takes horse and jockey n - 1, so both tables need at least 12 rows.
    for (int16_t lane = 1; lane <= 12; ++lane) {
      setup.runners.push_back({lane, tables.horses[static_cast<std::size_t>(lane - 1)],
                               tables.jockeys[static_cast<std::size_t>(lane - 1)]});
    }
    Replay replay = SimulateRace(setup);
    // The rules repeat the spacing that the race was set up with. The pools are null, so a replay
    // that carries no payout ratios can pass.
    std::vector<std::string> faults =
        ValidateReplay(replay, {&line, stadium.StartPosSpace(), stadium.HorseSpace(), 12, nullptr});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
}

// Builds one good folder from four content tables and a stadium table of its own, then spoils one
// file at a time in a copy of it.
TEST(DevserverContent, TablesComeFromDataAssetsAndBadOnesAreRefused) {
  TempFolder folder("devserver-tables");
  for (const char* table : {"HorseProperty", "JockeyProperty", "StadiumTrackProperty", "ShopProperty"}) {
    std::string file = std::string(table) + ".asset.json";
    std::filesystem::copy_file(kContent / "table" / file, folder.Path() / file);
  }
  const std::string stadiums = R"({"type": "StadiumPropertyAsset", "fields": {"StadiumPropertyList": [
    {"index": 7, "sceneName": "Harbour", "minBetCoin": 500, "unit": 250, "maxBetCoinAccount": 5000,
     "maxBetCoinTotal": 9000, "chargeRatioStadium": 0.1, "startPosSpace": 3, "horseSpace": 1.5}]}})";
  Write(folder.Path() / "StadiumProperty.asset.json", stadiums);
  GameTables tables = DefaultTables();
  std::string error;
  ASSERT_TRUE(LoadTables(folder.Path(), tables, error)) << error;
  // One row in the file gives one row in the table: loaded rows replace the defaults and are not
  // added to them. The row sits at position 0 although its index field is 7.
  ASSERT_EQ(tables.stadiums.size(), 1u);
  EXPECT_EQ(tables.stadiums[0].SceneName(), "Harbour");
  EXPECT_EQ(tables.stadiums[0].Unit(), 250);
  EXPECT_FLOAT_EQ(tables.stadiums[0].StartPosSpace(), 3.0f);

  struct Case {
    const char* name;
    const char* file;
    std::string text;  // empty: the file is removed
    const char* reason;
  };
  const Case cases[] = {
      {"missing table", "HorseProperty.asset.json", "", "HorseProperty.asset.json: cannot read"},
      {"another asset type", "StadiumProperty.asset.json",
       R"({"type": "ShopPropertyAsset", "fields": {"ShopPropertyList": []}})",
       "expected a StadiumPropertyAsset"},
      {"mistyped field", "ShopProperty.asset.json",
       R"({"type": "ShopPropertyAsset", "fields": {"ShopPropertyList": [{"index": "one"}]}})",
       "ShopProperty.asset.json:1"},
      {"not json", "JockeyProperty.asset.json", "{", "JockeyProperty.asset.json: malformed JSON"},
      {"zero unit", "StadiumProperty.asset.json",
       R"({"type": "StadiumPropertyAsset", "fields": {"StadiumPropertyList": [{"unit": 0}]}})",
       "row 1: field \"unit\""},
  };
  // Every case starts from a fresh copy of the good folder, so just one file is bad and the error
  // can only be about that one.
  for (const Case& c : cases) {
    TempFolder bad("devserver-tables");
    std::filesystem::copy(folder.Path(), bad.Path());
    if (c.text.empty()) {
      std::filesystem::remove(bad.Path() / c.file);
    } else {
      Write(bad.Path() / c.file, c.text);
    }
    // The copy already holds the Harbour row. In the case of the zero unit the file has a readable
    // stadium row without that name, so storing it before checking it would show here.
    GameTables kept = tables;
    error.clear();
    EXPECT_FALSE(LoadTables(bad.Path(), kept, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(kept.stadiums[0].SceneName(), "Harbour") << c.name << ": a failed load changes nothing";
  }
}

TEST(DevserverContent, DefaultsAreTheClientsSettings) {
  ClientSettings shipped;
  // Ports of 1 differ from the expected values, so the comparison below holds only if both ports
  // were really read from the files.
  shipped.gamePort = 1;
  shipped.bundlePort = 1;
  std::string error;
  ASSERT_TRUE(ReadClientSettings(kContent / "builtin", shipped, error)) << error;
  const ClientSettings builtIn;
  EXPECT_EQ(shipped.protocolVersion, builtIn.protocolVersion) << "the built-in values follow content/builtin";
  EXPECT_EQ(shipped.gamePort, builtIn.gamePort);
  EXPECT_EQ(shipped.bundlePort, builtIn.bundlePort);

  TempFolder folder("devserver-settings");
  ClientSettings none;
  // Missing settings files are no error, unlike a missing table: the values passed in stay as they
  // are.
  ASSERT_TRUE(ReadClientSettings(folder.Path(), none, error)) << "no files: the built-in values";
  EXPECT_EQ(none.gamePort, builtIn.gamePort);

  const std::string server = folder.Path() / "ServerDataAsset.asset.json";
  const std::string bundle = folder.Path() / "AssetBundleDataAsset.asset.json";
  Write(server, R"({"type": "ServerDataAsset", "fields": {
    "ProtocolVersion": "00112233-4455-6677-8899-aabbccddeeff", "IP": "127.0.0.1", "Port": 18500}})");
  Write(bundle, R"({"type": "AssetBundleDataAsset", "fields": {"URL": "http://localhost:18580/bundles"}})");
  ClientSettings edited;
  ASSERT_TRUE(ReadClientSettings(folder.Path(), edited, error)) << error;
  EXPECT_EQ(edited.gamePort, 18500);
  // The bundle port has no field of its own and comes out of the URL.
  EXPECT_EQ(edited.bundlePort, 18580);
  EXPECT_EQ(edited.protocolVersion, "00112233-4455-6677-8899-aabbccddeeff");

  // Only the bundle file is replaced. The server file beside it stays valid, so the read succeeds
  // and just the port is left out.
  Write(bundle, R"({"type": "AssetBundleDataAsset", "fields": {"URL": "https://cdn.example.org/bundles"}})");
  ClientSettings remote;
  ASSERT_TRUE(ReadClientSettings(folder.Path(), remote, error)) << error;
  EXPECT_EQ(remote.bundlePort, builtIn.bundlePort) << "a remote bundle server leaves the port alone";

  struct Case {
    std::string file, text;
  };
  // Each text breaks one value: a protocol version that is no GUID, a port above 65535, a port
  // given as a string, and a URL whose port is too large.
  const Case cases[] = {
      {server, R"({"type": "ServerDataAsset", "fields": {"ProtocolVersion": "not a guid", "Port": 18500}})"},
      {server,
       R"({"type": "ServerDataAsset", "fields": {"ProtocolVersion": "00112233-4455-6677-8899-aabbccddeeff",
                   "Port": 70000}})"},
      {server, R"({"type": "ServerDataAsset", "fields": {"Port": "18500"}})"},
      {bundle, R"({"type": "AssetBundleDataAsset", "fields": {"URL": "http://127.0.0.1:99999/bundles"}})"},
  };
  // The folder holds the bad file alone. The other file may be absent, so the error has to name
  // this one.
  for (const Case& c : cases) {
    TempFolder bad("devserver-settings");
    Write(bad.Path() / std::filesystem::path(c.file).filename(), c.text);
    ClientSettings kept;
    error.clear();
    EXPECT_FALSE(ReadClientSettings(bad.Path(), kept, error)) << c.text;
    EXPECT_NE(error.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << error;
    // The first case pairs a bad version with the good port 18500, so a reader that stored fields
    // as it went would fail here.
    EXPECT_EQ(kept.gamePort, builtIn.gamePort) << "a failed read changes nothing";
  }
}
