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
#include "tools/bundler/TrackCourse.h"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// The output stream is a temporary, so the file is flushed and closed when the statement ends and
// a scan that follows reads all of it. Binary mode keeps the bytes as given, with no newline
// translation.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Builds the key line's asset text, with each point type as its number and each position as an [x,
// y, z] array. An empty line would still give a valid document with an empty list, which is not
// the same as having no file.
std::string PointsJson(const std::vector<TrackPointInfo>& points) {
  Json list = Json::array();
  for (const TrackPointInfo& p : points)
    list.push_back({{"PointType", static_cast<int>(p.PointType)},
                    {"Position", {p.Position.x, p.Position.y, p.Position.z}}});
  return Json{{"type", "TrackPointInfoAsset"}, {"fields", {{"TrackPoints", list}}}}.dump();
}

// A content folder with one stadium and one track whose key line is `points`.
struct SmallContent {
  // The constructor only writes source files; nothing is scanned until Generate. A test can
  // therefore put more files, such as cameras, into the folder in between.
  explicit SmallContent(const std::vector<TrackPointInfo>& points, const std::string& trackRow = R"(
      {"index": 1, "sceneName": "Track_01", "horseNumber": 12})") {
    Write(folder.Path() / "table/StadiumTrackProperty.asset.json",
          R"({"type": "StadiumTrackPropertyAsset", "fields": {"StadiumTrackPropertyList": [)" + trackRow +
              "]}}");
    Write(folder.Path() / "table/StadiumProperty.asset.json", R"({"type": "StadiumPropertyAsset", "fields": {
      "StadiumPropertyList": [{"index": 1, "sceneName": "Stadium_01", "startPosSpace": 3.0, "horseSpace": 1.5}]}})");
    // No points means no file at all, which is how a test gets a track row without a key line.
    if (!points.empty()) Write(folder.Path() / "track/1/1_Track.asset.json", PointsJson(points));
  }

  // Both steps report into the same list, the scan first, so an empty result means that neither
  // found a mistake. The scan also replaces `tree`, which ends the life of pointers that File
  // returned before.
  std::vector<std::string> Generate() {
    std::vector<std::string> errors;
    tree = bundler::ScanContent(folder.Path(), errors);
    bundler::AddTrackContent(tree, types, errors);
    return errors;
  }
  // Both names must match exactly, case included. The pointer leads into `tree`, so it holds only
  // until the next Generate or the end of this object; null when no bundle has such a file.
  const bundler::SourceFile* File(const std::string& bundle, const std::string& name) const {
    for (const bundler::BundleSource& b : tree.bundles) {
      if (b.name != bundle) continue;
      for (const bundler::SourceFile& f : b.files) {
        if (f.name == name) return &f;
      }
    }
    return nullptr;
  }
  // A file that was not made gives a null value instead of a null dereference. Bytes that are not
  // JSON make parse throw, which fails the test.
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

  // The parsed document is a temporary, so the row is copied out of it before the statement ends.
  const Json row = content.JsonOf("table", "StadiumTrackProperty")["fields"]["StadiumTrackPropertyList"][0];
  // The same measuring function supplies the expected lengths, so these checks alone would miss an
  // error inside it. The literal 1200 and 200 pin the result to the track that was asked for.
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
    // Each part of the course is a file of its own beside the scene, named after it: "Track_01_" +
    // "Turf" gives "Track_01_Turf". The ASSERTs stop at the first missing or undecodable mesh,
    // because the lines after them dereference it.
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
  // Looked up without the "Stadium_01_" prefix that the paddock's meshes carry.
  EXPECT_NE(content.File("mapscene", "PaddockSand"), nullptr);

  // The minimap location's corners hold the whole course, lanes and all, inside them.
  const Json location = content.JsonOf("map/stadium_01", "Stadium_01_MinimapLocation");
  // Child 0 is the low corner and child 1 the high one. Only x and z are compared below, since the
  // check is about the course seen from above.
  const Json low = location["children"][0]["position"], high = location["children"][1]["position"];
  const TrackLine line(points);
  // Walks the line in steps of 10. A failed check does not stop the loop, so the output lists
  // every sampled distance that falls outside.
  for (float d = 0.0f; d <= line.Length(); d += 10.0f) {
    // Side 0 is the key line itself. The other value is the outermost of the twelve horses in the
    // default row: startPosSpace 3.0 plus eleven gaps of horseSpace 1.5, which is 19.5. Change it
    // together with the rows in SmallContent.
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
  // Puts the last point 100 along x from the one before it, below the 150 m minimum, while the
  // run-in still follows x so that the tilt rule is not what refuses it.
  shortRunIn.back().Position.x = shortRunIn[shortRunIn.size() - 2].Position.x + 100.0f;
  std::vector<TrackPointInfo> lifted = MakeOvalTrack(1000.0f);
  // Index 3 counts from zero and returns in the expected message as "key point 3", with the height
  // 2.
  lifted[3].Position.y = 2.0f;
  struct Case {
    const char* what;
    std::vector<TrackPointInfo> points;
    std::string row;
    const char* error;
  };
  const std::string plainRow = R"({"index": 1, "sceneName": "Track_01"})";
  // Each case spoils one thing and keeps the rest valid: the authored length comes with a good
  // oval, the bad lines come with the plain row. Otherwise another rule could answer first, and
  // only the first error is compared.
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
    // Has to be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(c.error));
    EXPECT_EQ(content.File("mapscene", "Track_01"), nullptr);  // nothing is made from a bad source
  }
}

Json Vec(const glm::vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

// One race camera of `kind` at `position` (an offset from the followed horse for kind 4) with its path.
std::string RaceCameraJson(int kind, const glm::vec3& position, const std::vector<glm::vec3>& path = {}) {
  Json points = Json::array();
  for (const glm::vec3& p : path) points.push_back({{"PointType", 0}, {"Position", Vec(p)}});
  const Json camera = {{"CamEditorEnum", kind},
                       {"CamPosition", Vec(position)},
                       {"Rank", 1},
                       {"Speed", 10},
                       {"CamPointList", points}};
  // The inner braces around `camera` make an array of one element: the library reads a braced list
  // as an object only when every element is a pair that starts with a string.
  return Json{{"type", "CameraAsset"}, {"fields", {{"CameraDataList", {camera}}}}}.dump();
}

std::string ResultCameraJson(const glm::vec3& position) {
  const Json point = {{"PointType", 0}, {"Position", Vec(position)}};
  return Json{{"type", "ResultDirectingAsset"}, {"fields", {{"CameraPointList", {point}}}}}.dump();
}

TEST(TrackContent, NoCameraStandsInsideTheStandOrAFinishPost) {
  const std::vector<TrackPointInfo> points = MakeOvalTrack(1200.0f);
  const TrackLine line(points);
  // Uses the spacing 3.0 and 1.5 and the twelve horses of SmallContent's rows, so these solids
  // correspond to the course that Generate checks. If the two drift apart, the cases aim at the
  // wrong places.
  const std::vector<bundler::CourseSolid> solids =
      bundler::CourseSolids(line, bundler::WidthsFor({{3.0f, 1.5f}}, {3.0f, 1.5f}, 12));
  // The middle of the first solid with this part name, half its height above its base. An unknown
  // name records a failure and returns the origin, so the test goes on but cannot pass.
  auto inside = [&](const std::string& part) {
    for (const bundler::CourseSolid& solid : solids)
      if (solid.part == part) return solid.base + glm::vec3(0.0f, solid.height * 0.5f, 0.0f);
    ADD_FAILURE() << "no " << part;
    return glm::vec3(0.0f);
  };
  const glm::vec3 post = line.PointAt(line.Length());
  // Offset to +z, away from the lanes, and 8 up, so a camera here is clear of the stand.
  const glm::vec3 infield = post + glm::vec3(0.0f, 8.0f, 30.0f);  // the run-in's lanes lie towards -z
  // An empty camera string means that its file is not written, so a case can try one kind of
  // camera alone.
  struct Case {
    const char* what;
    std::string raceCamera;
    std::string resultCamera;
    std::vector<std::string> errors;  // what the first error says, in order; none when empty
  };
  for (
      const Case& c : {
          // Places that must be accepted. With the outermost horse 19.5 from the line, the path's
          // end at z -12 hangs over the lanes and the result camera at z -22 stands just beyond
          // them.
          Case{"infield and turf",
               RaceCameraJson(2, infield, {infield, post + glm::vec3(0, 4, -12)}),
               ResultCameraJson(post + glm::vec3(10, 3.5f, -22)),
               {}},
          Case{"riding beside the field", RaceCameraJson(4, {0, 3, -11}), "", {}},
          Case{"in the seating",
               RaceCameraJson(0, inside("Crowd")),
               "",
               {"camera 0 at", "the course's Crowd"}},
          Case{"a path under the roof",
               RaceCameraJson(3, infield, {infield, inside("Roof")}),
               "",
               {"camera 0 point 1", "the course's Roof"}},
          Case{"in the stand's back wall",
               RaceCameraJson(1, inside("Stand")),
               "",
               {"camera 0 at", "stands inside"}},
          Case{"riding into the stand", RaceCameraJson(4, {0, 3, -30}), "", {"camera 0 riding", "inside"}},
          Case{
              "a camera with no place",
              R"({"type": "CameraAsset", "fields": {"CameraDataList": [{"CamEditorEnum": 4, "CamPosition": "near"}]}})",
              "",
              {"camera 0 needs a CamPosition"}},
          Case{"the result camera in a post",
               "",
               ResultCameraJson(inside("FinishRed")),
               {"Track_01_ResultDirecting", "result camera point 0", "the course's Finish"}},
      }) {
    SCOPED_TRACE(c.what);
    SmallContent content(points);
    // Written before Generate, because the scan picks up only what is in the folder by then.
    if (!c.raceCamera.empty()) Write(content.folder.Path() / "track/1/1_RaceCamera.asset.json", c.raceCamera);
    if (!c.resultCamera.empty())
      Write(content.folder.Path() / "map/track_01/Track_01_ResultDirecting.asset.json", c.resultCamera);
    const std::vector<std::string> errors = content.Generate();
    if (c.errors.empty()) {
      EXPECT_EQ(errors, std::vector<std::string>{});
      continue;
    }
    // Exactly one error is expected, so a camera inside a solid must not be reported twice. The
    // printed list shows the extra ones.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    for (const std::string& part : c.errors) EXPECT_THAT(errors.front(), HasSubstr(part));
    EXPECT_EQ(content.File("mapscene", "Track_01"), nullptr);  // nothing is made from a bad source
  }
}

TEST(TrackContent, MeshesAreStandardGlbThatTheDecoderReadsBack) {
  bundler::MeshBuilder mesh;
  mesh.Box({1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2.0f, 1.0f, 3.0f);
  const platform::Bytes glb = mesh.ToGlb();
  // 20 bytes are the 12-byte file header and the first chunk's 8-byte header. The check also keeps
  // the four-byte read below within the buffer.
  ASSERT_GE(glb.size(), 20u);
  EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");
  EXPECT_EQ(glb.size() % 4, 0u);
  auto decoded = platform::DecodeGlb(glb);
  ASSERT_TRUE(decoded) << decoded.Error();
  // Exact equality, order included: the coordinates travel as binary floats, so nothing may be
  // rounded, reordered or mirrored on the way.
  EXPECT_EQ(decoded->vertices, mesh.Vertices());
  EXPECT_EQ(decoded->indices, mesh.Indices());
  EXPECT_EQ(mesh.Indices().size(), 5u * 6u);  // four sides and a top, two triangles each
}

}  // namespace
