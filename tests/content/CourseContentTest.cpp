// The racecourses the bundler builds from the tracks' key lines: the track table agrees with the lines,
// every track's scene and minimap is there under the names the race looks up, and so is every
// stadium's paddock loop, paddock minimap and minimap location.

#include <gtest/gtest.h>

#include <cctype>

#include "core/tables/PropertyAssets.h"
#include "core/util/TrackLine.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/scene3d/Scene3d.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

// Opens straight from the build's output folder, not from the fixture's copies. A bad name or an
// unreadable file records a failure and returns null; validation faults are recorded too, but the
// bundle is still returned.
std::shared_ptr<platform::Bundle> Open(const std::string& name) {
  auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
  EXPECT_TRUE(path) << name;
  if (!path) return nullptr;
  auto bundle = platform::Bundle::OpenFile(*path);
  EXPECT_TRUE(bundle) << bundle.Error();
  if (!bundle) return nullptr;
  // Every generated template, scene, mesh and picture reads back through the game's own loader.
  std::vector<std::string> unchecked;
  EXPECT_EQ((*bundle)->Validate(&unchecked), std::vector<std::string>{}) << name;
  return *bundle;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned char
  // step.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Callers name T themselves. A failure to open or to load is recorded here and comes back as null,
// so each test stops at its own ASSERT_NE.
template <typename T>
std::shared_ptr<T> Asset(const std::string& bundleName, const std::string& asset) {
  auto bundle = Open(bundleName);
  if (!bundle) return nullptr;
  auto loaded = bundle->LoadAsset<T>(asset);
  EXPECT_TRUE(loaded) << loaded.Error();
  return loaded ? *loaded : nullptr;
}

// Walks the tree depth first and adds to the caller's counters without resetting them, so one pair
// can total several root objects.
void Collect(platform::GameObject& object, int& renderers, int& cameras) {
  if (object.GetComponent<platform::MeshRenderer>() != nullptr) ++renderers;
  if (object.GetComponent<platform::Camera>() != nullptr) ++cameras;
  const platform::Transform& t = object.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i)
    Collect(t.GetChild(i)->GetGameObject(), renderers, cameras);
}

using CourseContentTest = ContentTest;

TEST_F(CourseContentTest, TheTrackTableIsMeasuredOnTheKeyLinesTheReplaysRunOn) {
  auto table = Asset<StadiumTrackPropertyAsset>("table", "StadiumTrackProperty");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->StadiumTrackPropertyList.size(), 4u);
  for (std::size_t i = 0; i < table->StadiumTrackPropertyList.size(); ++i) {
    const StadiumTrackProperty& row = table->StadiumTrackPropertyList[i];
    // Row order is the track number: row 0 belongs to bundle "track/1" and asset "1_Track".
    // Reordering the table would compare rows with the wrong lines.
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE("track " + n);
    auto points = Asset<TrackPointInfoAsset>("track/" + n, n + "_Track");
    ASSERT_NE(points, nullptr);
    const TrackLine line(points->TrackPoints);
    // The table's length may be off by rounding only: a line of 1203.4 agrees with 1203 (0.4 away)
    // but not with 1204 (0.6 away). Straight and curve must match the measurement exactly.
    EXPECT_NEAR(static_cast<float>(row.Track()), line.Length(), 0.5f);
    EXPECT_EQ(row.Straight(), MeasureTrack(line).straight);
    EXPECT_EQ(row.Curve(), MeasureTrack(line).curve);
    EXPECT_TRUE(CheckTrackShape(points->TrackPoints).empty());
  }
}

TEST_F(CourseContentTest, EveryTrackHasItsCourseSceneWithoutACameraAndItsRaceMinimap) {
  auto table = Asset<StadiumTrackPropertyAsset>("table", "StadiumTrackProperty");
  ASSERT_NE(table, nullptr);
  auto scenes = Open("mapscene");
  ASSERT_NE(scenes, nullptr);
  for (const StadiumTrackProperty& row : table->StadiumTrackPropertyList) {
    SCOPED_TRACE(row.SceneName());
    // Additive loading keeps what is already loaded, including the fixture's canvas, so the counts
    // below are taken from this scene's roots alone.
    ASSERT_TRUE(scenes->LoadScene(row.SceneName(), platform::LoadSceneMode::Additive)) << row.SceneName();
    Frame();
    platform::Scene* scene = engine.GetSceneByName(row.SceneName());
    ASSERT_NE(scene, nullptr);
    int renderers = 0, cameras = 0;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) Collect(*scene->GetRoot(i), renderers, cameras);
    EXPECT_GE(renderers, 10);  // ground, infield, turf, lane lines, rails, finish, stands, hills
    EXPECT_EQ(cameras, 0);     // the race brings its own camera
    // Bundle names are lower case while asset names keep the scene's spelling: a scene Track_01 is
    // sought as "Track_01_Minimap_Race" in "map/track_01".
    auto map = Open("map/" + Lower(row.SceneName()));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->HasAsset(row.SceneName() + "_Minimap_Race"));
  }
}

TEST_F(CourseContentTest, EveryStadiumHasItsPaddockLoopMinimapAndMinimapLocation) {
  auto stadiums = Asset<StadiumPropertyAsset>("table", "StadiumProperty");
  ASSERT_NE(stadiums, nullptr);
  for (const StadiumProperty& row : stadiums->StadiumPropertyList) {
    SCOPED_TRACE(row.SceneName());
    auto map = Open("map/" + Lower(row.SceneName()));
    ASSERT_NE(map, nullptr);
    // EXPECT rather than ASSERT, so one run reports each missing suffix.
    for (const char* suffix : {"_Paddock", "_Minimap_Paddock", "_MinimapLocation"})
      EXPECT_TRUE(map->HasAsset(row.SceneName() + suffix)) << suffix;
    auto location = map->Instantiate(row.SceneName() + "_MinimapLocation");
    ASSERT_TRUE(location) << location.Error();
    const platform::Transform& t = (*location)->GetTransform();
    // Checked first because the next line takes children 0 and 1 without testing them.
    ASSERT_EQ(t.ChildCount(), 2u);
    // Child 0 must be the low corner and child 1 the high one, and the order matters. Corners at x
    // -5 and 5 pass, while equal or swapped ones fail; the same goes for z, and height isn't
    // compared.
    const glm::vec3 low = t.GetChild(0)->Position(), high = t.GetChild(1)->Position();
    EXPECT_LT(low.x, high.x);
    EXPECT_LT(low.z, high.z);
  }
}

}  // namespace
}  // namespace content_test
