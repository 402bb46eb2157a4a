// What the bundler makes from a track's key line: the table row's lengths, the course scene and the
// minimaps, and the mistakes in the sources that it refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/util/TrackLine.h"
#include "platform/content/Media.h"
#include "platform/engine/Reflection.h"
#include "tests/support/TempFolder.h"
#include "tools/bundler/ContentTree.h"
#include "tools/bundler/MeshBuilder.h"
#include "tools/bundler/TrackContent.h"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string PointsJson(const std::vector<TrackPointInfo>& points) {
  Json list = Json::array();
  for (const TrackPointInfo& p : points)
    list.push_back({{"PointType", static_cast<int>(p.PointType)},
                    {"Position", {p.Position.x, p.Position.y, p.Position.z}}});
  return Json{{"type", "TrackPointInfoAsset"}, {"fields", {{"TrackPoints", list}}}}.dump();
}

// A content folder with one stadium and one track whose key line is `points`.
struct SmallContent {
  explicit SmallContent(const std::vector<TrackPointInfo>& points, const std::string& trackRow = R"(
      {"index": 1, "sceneName": "Track_01", "horseNumber": 12})") {
    Write(folder.Path() / "table/StadiumTrackProperty.asset.json",
          R"({"type": "StadiumTrackPropertyAsset", "fields": {"StadiumTrackPropertyList": [)" + trackRow +
              "]}}");
    Write(folder.Path() / "table/StadiumProperty.asset.json", R"({"type": "StadiumPropertyAsset", "fields": {
      "StadiumPropertyList": [{"index": 1, "sceneName": "Stadium_01", "startPosSpace": 3.0, "horseSpace": 1.5}]}})");
    if (!points.empty()) Write(folder.Path() / "track/1/1_Track.asset.json", PointsJson(points));
  }

  std::vector<std::string> Generate() {
    std::vector<std::string> errors;
    tree = bundler::ScanContent(folder.Path(), errors);
    bundler::AddTrackContent(tree, types, errors);
    return errors;
  }
  const bundler::SourceFile* File(const std::string& bundle, const std::string& name) const {
    for (const bundler::BundleSource& b : tree.bundles) {
      if (b.name != bundle) continue;
      for (const bundler::SourceFile& f : b.files) {
        if (f.name == name) return &f;
      }
    }
    return nullptr;
  }
  Json JsonOf(const std::string& bundle, const std::string& name) const {
    const bundler::SourceFile* file = File(bundle, name);
    if (file == nullptr) return Json();
    return Json::parse(std::string(file->bytes.begin(), file->bytes.end()));
  }

  TempFolder folder{"trackgen"};
  platform::TypeRegistry types;
  bundler::ContentTree tree;
};

TEST(TrackContent, TheTableRowIsMeasuredOnTheKeyLineAndTheCourseAndMinimapsAreMade) {
  const std::vector<TrackPointInfo> points = MakeOvalTrack(1200.0f);
  SmallContent content(points);
  ASSERT_EQ(content.Generate(), std::vector<std::string>{});

  const Json row = content.JsonOf("table", "StadiumTrackProperty")["fields"]["StadiumTrackPropertyList"][0];
  const TrackMeasure measure = MeasureTrack(TrackLine(points));
  EXPECT_EQ(row["track"], 1200);
  EXPECT_EQ(row["straight"], measure.straight);
  EXPECT_EQ(row["straight"], 200);  // the run-in of MakeOvalTrack
  EXPECT_EQ(row["curve"], measure.curve);
  EXPECT_EQ(row["sceneName"], "Track_01");  // the authored fields stay

  const bundler::SourceFile* scene = content.File("mapscene", "Track_01");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->isScene);
  for (const char* part :
       {"Ground", "Infield", "Turf", "LaneLines", "Rails", "FinishRed", "FinishWhite", "Hills"}) {
    const bundler::SourceFile* mesh = content.File("mapscene", std::string("Track_01_") + part);
    ASSERT_NE(mesh, nullptr) << part;
    auto decoded = platform::DecodeGlb(mesh->bytes);
    ASSERT_TRUE(decoded) << part << ": " << decoded.Error();
    EXPECT_FALSE(decoded->indices.empty()) << part;
  }
  EXPECT_NE(content.File("map/track_01", "Track_01_Minimap_Race"), nullptr);
  EXPECT_NE(content.File("map/stadium_01", "Stadium_01_Paddock"), nullptr);
  EXPECT_NE(content.File("map/stadium_01", "Stadium_01_Minimap_Paddock"), nullptr);
  // The stadium's paddock scene is built from its loop, its meshes and materials beside it.
  const bundler::SourceFile* paddock = content.File("mapscene", "Stadium_01");
  ASSERT_NE(paddock, nullptr);
  EXPECT_TRUE(paddock->isScene);
  for (const char* part : {"Ground", "Ring", "Rails", "Stand", "Leaves"})
    EXPECT_NE(content.File("mapscene", std::string("Stadium_01_") + part), nullptr) << part;
  EXPECT_NE(content.File("mapscene", "PaddockSand"), nullptr);

  // The minimap location's corners hold the whole course, lanes and all, inside them.
  const Json location = content.JsonOf("map/stadium_01", "Stadium_01_MinimapLocation");
  const Json low = location["children"][0]["position"], high = location["children"][1]["position"];
  const TrackLine line(points);
  for (float d = 0.0f; d <= line.Length(); d += 10.0f) {
    for (float side : {0.0f, 3.0f + 1.5f * 11.0f}) {
      const glm::vec3 p = line.PointAt(d) + TrackLine::Side(line.DirectionAt(d)) * side;
      EXPECT_TRUE(p.x > low[0].get<float>() && p.x < high[0].get<float>() && p.z > low[2].get<float>() &&
                  p.z < high[2].get<float>())
          << "at " << d;
    }
  }
}

TEST(TrackContent, SourcesThatWouldLetTheTableAndTheLineDisagreeAreRefused) {
  std::vector<TrackPointInfo> tilted = MakeOvalTrack(1000.0f);
  tilted[1].Position.z = 20.0f;  // the first straight no longer runs along x
  std::vector<TrackPointInfo> shortRunIn = MakeOvalTrack(1000.0f);
  shortRunIn.back().Position.x = shortRunIn[shortRunIn.size() - 2].Position.x + 100.0f;
  std::vector<TrackPointInfo> lifted = MakeOvalTrack(1000.0f);
  lifted[3].Position.y = 2.0f;
  struct Case {
    const char* what;
    std::vector<TrackPointInfo> points;
    std::string row;
    const char* error;
  };
  const std::string plainRow = R"({"index": 1, "sceneName": "Track_01"})";
  for (const Case& c : {Case{"authored length", MakeOvalTrack(1000.0f),
                             R"({"index": 1, "sceneName": "Track_01", "track": 1000})",
                             "'track' is measured on the key line; leave it out"},
                        Case{"no key line", {}, plainRow, "track row 1 has no key line"},
                        Case{"tilted straight", tilted, plainRow, "does not run along world x"},
                        Case{"short run-in", shortRunIn, plainRow, "the last straight is shorter than 150 m"},
                        Case{"point off the ground", lifted, plainRow, "key point 3 lies at height 2"}}) {
    SCOPED_TRACE(c.what);
    SmallContent content(c.points, c.row);
    const std::vector<std::string> errors = content.Generate();
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(c.error));
    EXPECT_EQ(content.File("mapscene", "Track_01"), nullptr);  // nothing is made from a bad source
  }
}

TEST(TrackContent, MeshesAreStandardGlbThatTheDecoderReadsBack) {
  bundler::MeshBuilder mesh;
  mesh.Box({1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2.0f, 1.0f, 3.0f);
  const platform::Bytes glb = mesh.ToGlb();
  ASSERT_GE(glb.size(), 20u);
  EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");
  EXPECT_EQ(glb.size() % 4, 0u);
  auto decoded = platform::DecodeGlb(glb);
  ASSERT_TRUE(decoded) << decoded.Error();
  EXPECT_EQ(decoded->vertices, mesh.Vertices());
  EXPECT_EQ(decoded->indices, mesh.Indices());
  EXPECT_EQ(mesh.Indices().size(), 5u * 6u);  // four sides and a top, two triangles each
}

}  // namespace
