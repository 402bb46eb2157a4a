// The shipped horse in a real window: walking into the paddock's picture through its own camera, and
// galloping in place side-on as the race films it. The shots are kept in GALLOP_SHOT_DIR to be looked at.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/horse/HorseController.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/ui/Ui.h"
#include "platform/window/WindowHost.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/PngPixels.h"

namespace {

namespace fs = std::filesystem;
using window_test::XvfbServer;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // x from the left, y from the top.
  std::array<int, 3> At(int x, int y) const {
    // Widened before multiplying. In a picture 1280 wide, x 460 and y 180 give (230400 + 460) * 4
    // = byte 923440.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels within `tolerance` of a colour, shaded between 35 % and 110 % of it (flat lighting).
  int CountShaded(int x0, int y0, int x1, int y1, const glm::vec3& colour) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const auto p = At(x, y);
        const glm::vec3 pixel(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
        // Projects the pixel onto the colour to get its brightness, then measures what is left
        // over as a difference in hue. For the coat 139, 74, 34 a pixel of 70, 37, 17 has scale
        // 0.50 and almost no remainder, so it counts. A grey of 100 has scale 0.95 but a remainder
        // of about 81, far over 18. The lower bound of 1 avoids dividing by zero for black.
        const float scale = glm::dot(pixel, colour) / glm::max(glm::dot(colour, colour), 1.0f);
        if (scale < 0.35f || scale > 1.1f) continue;
        if (glm::length(pixel - colour * scale) < 18.0f) ++count;
      }
    }
    return count;
  }
};

Picture Load(const fs::path& file) {
  return LoadPngPixels<Picture>(file);
}

int Differing(const Picture& a, const Picture& b) {
  int count = 0;
  // Walks the bytes both pictures have, so pictures of unequal size are compared up to the end of
  // the shorter one. Alpha is left out. Channel differences are summed: 10 + 10 + 10 is still the
  // same, 11 + 10 + 10 differs.
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        30)
      ++count;
  }
  return count;
}

// Brings a 0 to 1 colour to the byte scale that CountShaded works in, dropping alpha: kRed becomes
// 216.75, 25.5, 30.6.
glm::vec3 Bytes(const glm::vec4& colour) {
  return glm::vec3(colour) * 255.0f;
}

const glm::vec4 kRed{0.85f, 0.1f, 0.12f, 1.0f};
const glm::vec4 kBlue{0.1f, 0.3f, 0.85f, 1.0f};
const glm::vec4 kYellow{0.95f, 0.8f, 0.1f, 1.0f};

// One X server is shared by the whole suite, while each test gets its own engine, window and
// bundle.
class HorseModelShotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  static void SetUpTestSuite() {
    if (!XvfbServer::Installed()) return;
    window_test::UseSoftwareRendering();
    server_ = new XvfbServer();
    std::string error;
    // A server that did not start is dropped, and the null pointer then fails each test in SetUp
    // with "no display" instead of letting it open a window.
    if (!server_->Start(error)) {
      delete server_;
      server_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(server_, nullptr) << "no display";
    platform::RegisterPlatformTypes();
    RegisterCoreTypes();
    fs::create_directories(kShots);
    platform::window::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;
    config.audio = false;
    auto opened = platform::window::WindowHost::Open(engine, config);
    ASSERT_TRUE(opened) << opened.Error();
    host = std::move(*opened);
    platform::GameObject* canvasObject = engine.CreateGameObject("Canvas");
    // The reference resolution equals the window size, so a canvas unit is one pixel and the
    // rectangles set below can be used as pixel boxes.
    canvasObject->AddComponent<platform::ui::Canvas>()->SetReferenceResolution(
        {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    canvas = canvasObject;
    auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, "horse");
    ASSERT_TRUE(path);
    auto opened_bundle = platform::Bundle::OpenFile(*path);
    ASSERT_TRUE(opened_bundle) << opened_bundle.Error();
    bundle = *opened_bundle;
  }
  void TearDown() override {
    // Also runs after a skipped SetUp, when there is no window to close. The screen size is static
    // and would otherwise carry over into later tests.
    host.reset();
    platform::ui::Screen::SetSize(platform::ui::Screen::kDefaultWidth, platform::ui::Screen::kDefaultHeight);
  }

  // Reports a failure with EXPECT because ASSERT cannot be used in a function that returns a
  // value; callers have to check for null.
  HorseController* Place() {
    auto made = bundle->Instantiate("Horse");
    EXPECT_TRUE(made) << made.Error();
    return made ? (*made)->GetComponent<HorseController>() : nullptr;
  }
  void Run(double seconds) {
    // The 1e-9 absorbs rounding in the summed steps: 0.1 s is six steps, and a sum just short of
    // 0.1 must not add a seventh.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      host->PumpEvents();
      engine.Step(1.0 / 60.0);
    }
  }
  Picture Shot(const std::string& name) {
    const fs::path file = kShots / (name + ".png");
    // The request is served by the step below, and the file is read right after it. A shot
    // therefore moves the scene on by one frame.
    host->RequestScreenshot(file);
    host->PumpEvents();
    engine.Step(1.0 / 60.0);
    return Load(file);
  }

  inline static const fs::path kShots = GALLOP_SHOT_DIR;
  platform::Engine engine;
  // Built from the engine, so it must stay declared after it; members are destroyed in reverse
  // order.
  platform::ui::UiSystem ui{engine};
  std::unique_ptr<platform::window::WindowHost> host;
  platform::GameObject* canvas = nullptr;
  std::shared_ptr<platform::Bundle> bundle;

 private:
  inline static XvfbServer* server_ = nullptr;
};

// The paddock: the horse's own camera films it walking into a picture that a raw image shows.
TEST_F(HorseModelShotTest, ThePaddockPictureShowsAWalkingHorseInItsCoatAndCloth) {
  HorseController* horse = Place();
  ASSERT_NE(horse, nullptr);
  auto picture =
      std::make_shared<platform::RenderTexture>(360, 360, 24, platform::RenderTextureFormat::ARGB32);
  horse->SetRenderTexture(picture);
  horse->Walk();
  horse->InitPaddock({0.0f, 0.0f, 0.0f}, 0.0f);
  // The same colour as coatBytes below, where 8b, 4a and 22 are 139, 74 and 34. Change the two
  // together.
  const std::string coat = "#8b4a22";
  horse->SetPaddockColor(coat, kRed, 2);
  platform::GameObject* shown = canvas->CreateChild("Paddock");
  platform::ui::RectTransform& rect = platform::ui::RectTransform::Of(*shown);
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetSizeDelta({360.0f, 360.0f});
  // 180 below, 360 of picture and 180 above make up the 720 rows, so the box spans y 180 to 540
  // counted from either edge.
  rect.SetAnchoredPosition({460.0f, 180.0f});
  shown->AddComponent<platform::ui::RawImage>()->SetTexture(picture);

  std::vector<Picture> shots;
  double elapsed = 0.0;
  for (const double at : {0.2, 0.45, 0.75}) {
    // Runs just the time since the last mark: 0.2, 0.25 and 0.3 s, or 12, 15 and 18 steps, besides
    // the frame each shot takes.
    Run(at - elapsed);
    elapsed = at;
    shots.push_back(Shot("paddock-walk-" + std::to_string(shots.size())));
  }
  // Stops the test on an empty picture before the counts below index into it.
  ASSERT_EQ(shots.front().width, kWidth);
  // Picture on screen: x 460..820, y 180..540 from the top.
  const glm::vec3 coatBytes{139.0f, 74.0f, 34.0f};
  for (const Picture& shot : shots) {
    // The box holds 360 * 360 = 129600 pixels, so the coat must fill about 6 % of it and the cloth
    // under 1 %.
    EXPECT_GT(shot.CountShaded(460, 180, 820, 540, coatBytes), 8000);
    EXPECT_GT(shot.CountShaded(460, 180, 820, 540, Bytes(kRed)), 800);
  }
  // The legs move between the shots.
  EXPECT_GT(Differing(shots[0], shots[1]), 300);
  EXPECT_GT(Differing(shots[1], shots[2]), 300);
}

// The race: three lanes galloping in place side-on, each in its own colours; the winner's jockey cheers.
TEST_F(HorseModelShotTest, ARaceCameraShowsGallopingHorsesInTheirOwnColours) {
  const std::array<glm::vec4, 3> cloths = {kRed, kBlue, kYellow};
  const std::array<const char*, 3> coats = {"#6b3a1e", "#2a2a2a", "#b08040"};
  for (int lane = 0; lane < 3; ++lane) {
    HorseController* horse = Place();
    ASSERT_NE(horse, nullptr);
    // Lanes stand at x -2.6, 0 and 2.6 and at z 0, 1.6 and 3.2, so no horse is right behind
    // another.
    horse->InitResult({-2.6f + 2.6f * static_cast<float>(lane), 0.0f, 1.6f * static_cast<float>(lane)}, false,
                      16.0f, lane == 2, nullptr);
    horse->SetRaceColor(coats[static_cast<std::size_t>(lane)], cloths[static_cast<std::size_t>(lane)],
                        lane + 1);
  }
  platform::GameObject* eye = engine.CreateGameObject("RaceCamera");
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->SetMainCamera(true);
  camera->SetFieldOfView(40.0f);
  eye->GetTransform().SetPosition({0.6f, 1.7f, -8.5f});
  // Tilted slightly down: over the 8.5 units to the first lane the view falls 0.68, from height
  // 1.7 to about 1.0.
  eye->GetTransform().SetRotation(platform::LookRotation(glm::vec3(0.0f, -0.08f, 1.0f)));

  std::vector<Picture> shots;
  for (int i = 0; i < 3; ++i) {
    // Six steps, plus the one the shot takes, so successive pictures are seven frames apart.
    Run(0.1);
    shots.push_back(Shot("race-gallop-" + std::to_string(i)));
  }
  for (const Picture& shot : shots) {
    // Counted over the whole window, so it proves that the three cloths are visible but not which
    // lane wears which.
    for (const glm::vec4& cloth : cloths)
      EXPECT_GT(shot.CountShaded(0, 0, kWidth, kHeight, Bytes(cloth)), 400);
  }
  EXPECT_GT(Differing(shots[0], shots[1]), 1000);
}

}  // namespace
