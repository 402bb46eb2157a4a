/*
 * Checks how a camera turns world points into pixels and depth, where it takes its picture size
 * from, and which camera counts as the main one. The fixture fixes the screen at 800 by 600 and
 * makes cameras on objects owned by its engine, so the expected pixels can be worked out by hand.
 * Screen size is shared static state and is put back after each test. The remaining tests cover
 * render texture sizes and the settings a camera refuses or clamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The asserted pixel values hold only for this size, so a failure here stops the test before it
  // compares anything.
  void SetUp() override { ASSERT_TRUE(ui::Screen::SetSize(800, 600)); }
  void TearDown() override { ui::Screen::SetSize(ui::Screen::kDefaultWidth, ui::Screen::kDefaultHeight); }

  // At the origin looking along +z with a 90° vertical view: at depth d the view spans ±d vertically.
  Camera* MakeCamera(const char* name = "Camera") {
    auto* camera = engine_.CreateGameObject(name)->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    return camera;
  }

  Engine engine_;
};

// The tolerance of a thousandth applies to pixels and depth alike and absorbs float rounding in
// the projection.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, ProjectsKnownPointsToPixelsFromTheBottomLeft) {
  Camera* camera = MakeCamera();
  const float aspect = 800.0f / 600.0f;
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  // With a 90° view the half height equals the depth and the half width is depth times aspect. For
  // the last row, y = -1.25 at depth 2.5 is -0.5 of the half height, and (-0.5 + 1) / 2 * 600
  // gives pixel 150.
  const Case cases[] = {
      {{0.0f, 0.0f, 10.0f}, {400.0f, 300.0f, 10.0f}},             // centre
      {{10.0f * aspect, 10.0f, 10.0f}, {800.0f, 600.0f, 10.0f}},  // top right
      {{-10.0f * aspect, -10.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},    // bottom left
      {{-5.0f * aspect, 5.0f, 5.0f}, {0.0f, 600.0f, 5.0f}},       // top left, nearer
      {{2.5f * aspect, -1.25f, 2.5f}, {800.0f, 150.0f, 2.5f}},    // right edge, below centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Camera* camera = MakeCamera();
  camera->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
  const glm::vec3 behind{0.0f, 0.0f, 15.0f};
  const glm::vec3 screen = camera->WorldToScreenPoint(behind);
  // Depth is signed along the view direction: 15 - 20 = -5. Callers can use the sign to reject
  // points behind the camera, whose x and y alone do not show it.
  EXPECT_NEAR(screen.z, -5.0f, 1e-4f);
  EXPECT_LT(glm::dot(camera->Forward(), behind - camera->GetTransform().Position()), 0.0f);
  // On the camera plane itself the projection stays finite.
  const glm::vec3 onPlane = camera->WorldToScreenPoint({1.0f, 0.0f, 20.0f});
  // A perspective divide at depth 0 would give infinity or NaN, so the projection has to handle
  // this case itself.
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
  EXPECT_FLOAT_EQ(onPlane.z, 0.0f);
}

TEST_F(CameraTest, FollowsItsTransformAndParent) {
  GameObject* rig = engine_.CreateGameObject("Rig");
  rig->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  rig->GetTransform().SetRotation(Euler(0.0f, 90.0f, 0.0f));  // forward becomes +x
  Camera* camera = MakeCamera();
  camera->GetTransform().SetParent(&rig->GetTransform(), false);
  camera->GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
  camera->GetTransform().LookAt({110.0f, 0.0f, 0.0f});

  // The rig's turn leaves the local offset (0, 10, 0) vertical, so the camera stands at (100, 10,
  // 0). The target is 10 ahead and 10 below, hence the centre pixel and a depth of sqrt(100 +
  // 100).
  ExpectNear(camera->WorldToScreenPoint({110.0f, 0.0f, 0.0f}), {400.0f, 300.0f, std::sqrt(200.0f)});
  const glm::vec3 forward = camera->Forward();
  ExpectNear(forward, glm::normalize(glm::vec3(10.0f, -10.0f, 0.0f)));
}

TEST_F(CameraTest, TargetTextureGivesAspectAndPixelSize) {
  Camera* camera = MakeCamera();
  EXPECT_EQ(camera->PixelWidth(), 800);
  EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600.0f);

  camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 24, RenderTextureFormat::RGB565));
  EXPECT_EQ(camera->PixelWidth(), 200);
  EXPECT_EQ(camera->PixelHeight(), 100);
  // The aspect is now 2, so at depth 10 the view reaches 20 sideways and 10 up. The point is the
  // top right corner of the 200 by 100 texture, not of the screen.
  ExpectNear(camera->WorldToScreenPoint({20.0f, 10.0f, 10.0f}), {200.0f, 100.0f, 10.0f});

  camera->SetTargetTexture(nullptr);
  // The camera must follow the new size without being told, so it cannot keep a size taken
  // earlier.
  ASSERT_TRUE(ui::Screen::SetSize(1000, 500));  // the window was resized
  EXPECT_EQ(camera->PixelHeight(), 500);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(CameraTest, RenderTextureIsATextureThatImagesShow) {
  auto texture = std::make_shared<RenderTexture>(300, 150, 24, RenderTextureFormat::RGB565);
  const std::shared_ptr<ui::Texture> shown = texture;  // what a raw image holds
  EXPECT_EQ(shown->Width(), 300);
  EXPECT_EQ(shown->Height(), 150);
  EXPECT_FLOAT_EQ(texture->Aspect(), 2.0f);
}

TEST_F(CameraTest, RenderTextureCorrectsUnusableSizes) {
  // Zero and negative sizes become 1, and a depth of 7 bits becomes 24. The second texture shows
  // the upper size limit and that a depth of 16 is kept.
  const RenderTexture empty(0, -3, 7, RenderTextureFormat::ARGB32);
  EXPECT_EQ(empty.Width(), 1);
  EXPECT_EQ(empty.Height(), 1);
  EXPECT_EQ(empty.DepthBits(), 24);
  const RenderTexture huge(100000, 64, 16, RenderTextureFormat::RGB565);
  EXPECT_EQ(huge.Width(), RenderTexture::kMaxSize);
  EXPECT_EQ(huge.DepthBits(), 16);
  EXPECT_EQ(huge.Format(), RenderTextureFormat::RGB565);
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* paddock = MakeCamera("Paddock");
  Camera* race = MakeCamera("Race");
  Camera* spare = MakeCamera("Spare");
  EXPECT_EQ(Camera::Main(), nullptr);  // none marked

  race->SetMainCamera(true);
  spare->SetMainCamera(true);
  EXPECT_EQ(Camera::Main(), race);

  // Being marked is not enough: a disabled camera, or one on an inactive object, is passed over
  // without losing its mark.
  race->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), spare);
  spare->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);

  race->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), race);
  engine_.Destroy(&race->GetGameObject());
  // No frame is stepped after Destroy, so the camera has to stop counting as main at once.
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_FALSE(paddock->IsMainCamera());
}

TEST_F(CameraTest, RefusesBadSettings) {
  Camera* camera = MakeCamera();
  EXPECT_FALSE(camera->SetClipPlanes(0.0f, 10.0f));
  // The near plane must be above zero and the far plane beyond it; equal planes are refused too. A
  // refused call leaves both former values in place.
  EXPECT_FALSE(camera->SetClipPlanes(5.0f, 5.0f));
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), Camera::kDefaultNearClipPlane);
  EXPECT_TRUE(camera->SetClipPlanes(1.0f, 50.0f));
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 50.0f);

  camera->SetFieldOfView(500.0f);
  // The angle is clamped rather than refused. At 180° the tangent of the half angle has no finite
  // value, so the limit stays below that.
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 179.0f);
}

}  // namespace
}  // namespace platform
