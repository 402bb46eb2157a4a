// What the window shows, read back from its screenshots: colours of pictures, texts in three scripts,
// the 3D path through a render texture, batching and the text cache.

#include <algorithm>
#include <cmath>

#include "platform/scene3d/Scene3d.h"
#include "tests/platform/window/WindowFixture.h"

namespace window_test {
namespace {

using platform::Color;
using platform::window::PixelTexture;

std::shared_ptr<PixelTexture> Pixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto made = PixelTexture::Make("test", width, height, std::move(rgba));
  EXPECT_TRUE(made) << made.Error();
  return made ? *made : nullptr;
}

bool Near(const std::array<int, 4>& pixel, int r, int g, int b, int tolerance = 8) {
  return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
         std::abs(pixel[2] - b) <= tolerance;
}

int Byte(float channel) {
  return static_cast<int>(std::lround(channel * 255.0f));
}

const int kBackgroundR = Byte(platform::window::kSceneBackground.r);
const int kBackgroundG = Byte(platform::window::kSceneBackground.g);
const int kBackgroundB = Byte(platform::window::kSceneBackground.b);

TEST_F(WindowTest, PicturesShowTheirColoursRightWayUp) {
  Panel(20, 20, 100, 80, Color{1.0f, 0.0f, 0.0f, 1.0f});
  Image* sprite = Panel(140, 20, 100, 80, platform::kColorWhite);
  sprite->SetSprite(Pixels(1, 1, {0, 255, 0, 255}));
  // Top row blue, bottom row yellow.
  auto* raw = Place(canvasObject, "Raw", 260, 20, 100, 80)->AddComponent<RawImage>();
  raw->SetTexture(Pixels(1, 2, {0, 0, 255, 255, 255, 255, 0, 255}));
  // Tinted: the picture's colour times the image's.
  Image* tinted = Panel(380, 20, 100, 80, Color{0.5f, 0.5f, 0.5f, 1.0f});
  tinted->SetSprite(Pixels(1, 1, {255, 255, 255, 255}));
  // Hidden and disabled widgets draw nothing.
  Panel(500, 20, 100, 80, Color{1, 1, 1, 1})->GetGameObject().SetActive(false);
  Panel(500, 20, 100, 80, Color{1, 1, 1, 1})->SetEnabled(false);

  const Picture shot = Shot();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  EXPECT_TRUE(Near(shot.At(70, 60), 255, 0, 0));
  EXPECT_TRUE(Near(shot.At(190, 60), 0, 255, 0));
  EXPECT_TRUE(Near(shot.At(310, 90), 0, 0, 255));
  EXPECT_TRUE(Near(shot.At(310, 30), 255, 255, 0));
  EXPECT_TRUE(Near(shot.At(430, 60), 128, 128, 128));
  EXPECT_TRUE(Near(shot.At(550, 60), kBackgroundR, kBackgroundG, kBackgroundB));
  // Just outside a panel: the background.
  EXPECT_TRUE(Near(shot.At(10, 60), kBackgroundR, kBackgroundG, kBackgroundB));
  EXPECT_TRUE(Near(shot.At(70, 110), kBackgroundR, kBackgroundG, kBackgroundB));
}

TEST_F(WindowTest, SlicedPictureKeepsItsCornersAndStretchesItsMiddle) {
  // 8 x 8 picture: a red 1-pixel frame around green, sliced 2 pixels in. Stretched over 200 x 100 the
  // frame stays a pixel or two wide; drawn whole, it grows to 25 px.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool frame = x == 0 || y == 0 || x == 7 || y == 7;
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(frame ? 255 : 0),
                               static_cast<std::uint8_t>(frame ? 0 : 255), 0, 255});
    }
  }
  Image* sliced = Panel(40, 40, 200, 100, platform::kColorWhite);
  sliced->SetSprite(Pixels(8, 8, rgba));
  sliced->SetBorder({2.0f, 2.0f, 2.0f, 2.0f});
  Image* whole = Panel(300, 40, 200, 100, platform::kColorWhite);
  whole->SetSprite(Pixels(8, 8, rgba));

  const Picture shot = Shot();
  EXPECT_TRUE(Near(shot.At(140, 90), 0, 255, 0));
  EXPECT_TRUE(Near(shot.At(40, 90), 255, 0, 0, 40));
  EXPECT_TRUE(Near(shot.At(45, 90), 0, 255, 0, 40));
  EXPECT_TRUE(Near(shot.At(140, 135), 0, 255, 0, 40));
  EXPECT_TRUE(Near(shot.At(140, 139), 255, 0, 0, 40));
  EXPECT_TRUE(Near(shot.At(305, 90), 255, 0, 0, 40));
}

TEST_F(WindowTest, TextsInLatinVietnameseAndThaiShowWhereTheyArePlaced) {
  // Each label sits in the left part of a row; the rest of the row stays empty.
  Label(20, 290, 600, 50, "Gallop Derby");
  Label(20, 220, 600, 50, "Đua ngựa Việt Nam");
  Label(20, 150, 600, 50, "แข่งม้าวันนี้");

  const Picture shot = Shot();
  for (const int rowBottom : {290, 220, 150}) {
    SCOPED_TRACE(rowBottom);
    EXPECT_GT(shot.BrightCount(20, rowBottom, 220, rowBottom + 50), 200);
    EXPECT_EQ(shot.BrightCount(360, rowBottom, 620, rowBottom + 50), 0);
  }
  // Between the rows and below them nothing is drawn.
  EXPECT_EQ(shot.BrightCount(0, 0, kWidth, 140), 0);
}

TEST_F(WindowTest, ThaiFallsBackToTheThaiFaceInsteadOfMissingGlyphBoxes) {
  // Noto Sans has no Thai: drawn without the fallback, each letter would be an empty box outline. The
  // Thai face gives real letters, whose ink differs from a row of identical boxes: compare two words.
  Label(20, 200, 600, 60, "แข่งม้า", 40);
  Label(20, 100, 600, 60, "ม้าแข่ง", 40);
  const Picture shot = Shot();
  const int first = shot.BrightCount(20, 200, 620, 260);
  const int second = shot.BrightCount(20, 100, 620, 160);
  EXPECT_GT(first, 100);
  EXPECT_GT(second, 100);
  // Same letters in another order: about the same ink, not zero, and shaped (marks placed above).
  EXPECT_NEAR(first, second, first / 4.0);
}

TEST_F(WindowTest, AlignmentPlacesTheTextInItsRectangle) {
  Text* right = Label(20, 200, 600, 60, "Right");
  right->SetAlignment(TextAnchor::MiddleRight);
  Text* centre = Label(20, 100, 600, 60, "Centre");
  centre->SetAlignment(TextAnchor::MiddleCenter);
  const Picture shot = Shot();
  EXPECT_GT(shot.BrightCount(520, 200, 620, 260), 50);
  EXPECT_EQ(shot.BrightCount(20, 200, 420, 260), 0);
  EXPECT_GT(shot.BrightCount(260, 100, 380, 160), 50);
  EXPECT_EQ(shot.BrightCount(20, 100, 200, 160), 0);
  EXPECT_EQ(shot.BrightCount(440, 100, 620, 160), 0);
}

TEST_F(WindowTest, MaskClipsItsSubtree) {
  GameObject* viewport = Place(canvasObject, "Viewport", 100, 100, 100, 100);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Place(viewport, "Content", -50, -50, 300, 300);
  content->AddComponent<Image>()->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  const Picture shot = Shot();
  EXPECT_TRUE(Near(shot.At(150, 150), 255, 0, 0));
  EXPECT_TRUE(Near(shot.At(90, 150), kBackgroundR, kBackgroundG, kBackgroundB));
  EXPECT_TRUE(Near(shot.At(210, 150), kBackgroundR, kBackgroundG, kBackgroundB));
}

TEST_F(WindowTest, CanvasScalesFromItsReferenceResolution) {
  // Authored for twice the window's size: everything is drawn at half size.
  canvas->SetReferenceResolution({kWidth * 2.0f, kHeight * 2.0f});
  Panel(200, 200, 200, 200, Color{0.0f, 0.0f, 1.0f, 1.0f});
  const Picture shot = Shot();
  EXPECT_TRUE(Near(shot.At(150, 150), 0, 0, 255));
  EXPECT_TRUE(Near(shot.At(210, 150), kBackgroundR, kBackgroundG, kBackgroundB));
}

TEST_F(WindowTest, CameraDrawsAColouredCubeIntoARenderTextureShownByARawImage) {
  auto mesh = std::make_shared<platform::Mesh>("Cube");
  const std::vector<glm::vec3> corners = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                          {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                          {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
  const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                                3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
  ASSERT_TRUE(mesh->SetGeometry(corners, triangles));
  auto material = std::make_shared<platform::Material>("Red", Color{1.0f, 0.1f, 0.1f, 1.0f});

  GameObject* cube = engine.CreateGameObject("Cube");
  auto* renderer = cube->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterials({material});
  cube->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
  cube->GetTransform().SetRotation(glm::quat(glm::vec3(0.5f, 0.7f, 0.0f)));

  auto target =
      std::make_shared<platform::RenderTexture>(128, 128, 24, platform::RenderTextureFormat::ARGB32);
  GameObject* eye = engine.CreateGameObject("PaddockCamera");
  eye->AddComponent<platform::Camera>()->SetTargetTexture(target);

  auto* raw = Place(canvasObject, "Paddock", 400, 100, 200, 200)->AddComponent<RawImage>();
  raw->SetTexture(target);

  const Picture shot = Shot();
  const auto centre = shot.At(500, 200);
  EXPECT_GT(centre[0], 80);
  EXPECT_GT(centre[0], 2 * centre[1]);
  EXPECT_GT(centre[0], 2 * centre[2]);
  // The texture's corner shows the camera's empty background.
  EXPECT_TRUE(Near(shot.At(405, 105), kBackgroundR, kBackgroundG, kBackgroundB));
  EXPECT_TRUE(Near(shot.At(595, 295), kBackgroundR, kBackgroundG, kBackgroundB));
  // A shared material's colour change shows in the next frame.
  material->SetColor(Color{0.1f, 0.1f, 1.0f, 1.0f});
  const auto blue = Shot().At(500, 200);
  EXPECT_GT(blue[2], 2 * blue[0]);
  EXPECT_EQ(host->LastFrame().meshDrawCalls, 1);
}

TEST_F(WindowTest, APageOfFiftyWidgetsCostsAHandfulOfDrawCallsAndTextsRenderOnce) {
  for (int i = 0; i < 25; ++i) {
    const int column = i % 5;
    const int row = i / 5;
    const auto x = static_cast<float>(10 + column * 125);
    const auto y = static_cast<float>(10 + row * 70);
    Panel(x, y, 120, 60, Color{0.2f, 0.3f, 0.5f, 1.0f});
    Label(x, y, 120, 60, "Item " + std::to_string(i), 18);
  }
  Frame();
  EXPECT_LE(host->LastFrame().uiDrawCalls, 2);
  EXPECT_EQ(host->LastFrame().uiQuads, 50);
  const std::size_t renders = host->GetRenderer().Text().RenderCount();
  EXPECT_EQ(renders, 25u);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(host->GetRenderer().Text().RenderCount(), renders);
}

class WindowEveryOtherFrame : public WindowTest {
 protected:
  WindowEveryOtherFrame() { screenshotEvery = 2; }
};

TEST_F(WindowEveryOtherFrame, WritesAScreenshotEveryNthFrame) {
  Panel(0, 0, 50, 50, Color{1, 1, 1, 1});
  for (int i = 0; i < 4; ++i) Frame();
  const std::filesystem::path every = folder.Path() / "every";
  EXPECT_TRUE(std::filesystem::exists(every / "frame-000002.png"));
  EXPECT_TRUE(std::filesystem::exists(every / "frame-000004.png"));
  EXPECT_FALSE(std::filesystem::exists(every / "frame-000003.png"));
  const Picture picture = LoadPicture(every / "frame-000004.png");
  ASSERT_EQ(picture.width, kWidth);
  EXPECT_TRUE(Near(picture.At(25, 25), 255, 255, 255));
}

}  // namespace
}  // namespace window_test
