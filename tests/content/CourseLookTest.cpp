// The generated racecourses seen through a race camera in a real window: behind the start, beside the
// back straight, wide on a turn, head on for the run-in and side-on at the post. Each view must show
// turf below the horizon and scenery above it rather than the empty background. Set GALLOP_SHOT_DIR to
// keep the pictures.

#include <cctype>
#include <cstdlib>

#include "core/util/TrackLine.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/scene3d/Scene3d.h"
#include "tests/platform/window/WindowFixture.h"

namespace window_test {
namespace {

std::shared_ptr<platform::Bundle> Open(const std::string& name) {
  auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
  if (!path) return nullptr;
  auto bundle = platform::Bundle::OpenFile(*path);
  return bundle ? *bundle : nullptr;
}

bool IsTurf(const std::array<int, 4>& p) {
  return p[1] > p[0] + 20 && p[1] > p[2] + 20;
}

struct View {
  const char* name;
  float distance;  // along the key line
  float side;      // metres to the side of it (outwards positive)
  float height;
  float lookAhead;  // the point looked at, this far along the line
  float lookSide;
};

class CourseLookTest : public WindowTest {
 protected:
  int shotCount = 0;
};

TEST_F(CourseLookTest, EveryTrackLooksLikeARacecourseFromTheRaceCamerasPlaces) {
  platform::RegisterPlatformTypes();
  RegisterTrackRecords(platform::Records());
  auto scenes = Open("mapscene");
  ASSERT_NE(scenes, nullptr);
  const char* keep = std::getenv("GALLOP_SHOT_DIR");
  for (int n = 1; n <= 4; ++n) {
    const std::string number = std::to_string(n);
    SCOPED_TRACE("track " + number);
    auto track = Open("track/" + number);
    ASSERT_NE(track, nullptr);
    auto points = track->LoadAsset<TrackPointInfoAsset>(number + "_Track");
    ASSERT_TRUE(points) << points.Error();
    const TrackLine line((*points)->TrackPoints);
    const std::string sceneName = "Track_0" + number;
    ASSERT_TRUE(scenes->LoadScene(sceneName, platform::LoadSceneMode::Single));
    Frame();
    GameObject* cameraObject = engine.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetMainCamera(true);
    camera->SetClipPlanes(0.3f, 2000.0f);
    camera->SetClearFlags(platform::CameraClearFlags::Skybox);
    const float length = line.Length();
    const float lastStart = length - line.SegmentLength(line.SegmentCount() - 1);
    const View views[] = {
        {"start", -12.0f, 12.0f, 4.0f, 40.0f, 10.0f},
        {"back-straight", length * 0.45f, 45.0f, 6.0f, length * 0.45f, 8.0f},
        {"turn", line.SegmentLength(0) + 20.0f, 80.0f, 30.0f, line.SegmentLength(0) + 60.0f, 0.0f},
        {"run-in", length + 30.0f, 10.0f, 3.5f, lastStart, 10.0f},
        {"post", length, -30.0f, 4.0f, length, 12.0f},
    };
    for (const View& view : views) {
      SCOPED_TRACE(view.name);
      auto at = [&line](float d, float side, float up) {
        return line.PointAt(d) +
               TrackLine::Side(line.DirectionAt(std::clamp(d, 0.0f, line.Length()))) * side +
               glm::vec3(0.0f, up, 0.0f);
      };
      cameraObject->GetTransform().SetPosition(at(view.distance, view.side, view.height));
      cameraObject->GetTransform().LookAt(at(view.lookAhead, view.lookSide, 0.0f));
      const Picture shot = Shot();
      const std::array<int, 4> background = shot.At(kWidth / 2, kHeight - 2);
      ASSERT_EQ(shot.width, kWidth);
      if (keep != nullptr) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(folder.Path() / ("shot-" + std::to_string(shotCount++) + ".png"),
                                   std::filesystem::path(keep) / (sceneName + "-" + view.name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
      } else {
        ++shotCount;
      }
      int turf = 0;
      for (int y = 0; y < kHeight / 3; y += 4) {
        for (int x = 0; x < kWidth; x += 4) turf += IsTurf(shot.At(x, y)) ? 1 : 0;
      }
      EXPECT_GT(turf, 200) << "the lower third shows grass and turf";
      int scenery = 0;
      for (int x = 0; x < kWidth; x += 4) scenery += shot.At(x, kHeight / 2 + 20) != background ? 1 : 0;
      EXPECT_GT(scenery, 0) << "something stands on the horizon";
    }
  }
}

}  // namespace
}  // namespace window_test
