#pragma once

// A real window on a private Xvfb display, drawn by Mesa's software renderer: an engine with a UI system
// and a 640 x 360 screen canvas whose units are pixels, plus helpers that build widgets and read back
// what was drawn from PNG screenshots.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/window/Renderer.h"
#include "platform/window/Window.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempFolder.h"

namespace window_test {

using platform::GameObject;
using namespace platform::ui;

// Pixels of a PNG, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // x from the left, y from the bottom (screen space, as the UI places things).
  std::array<int, 4> At(int x, int y) const {
    const std::size_t index = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
    return {rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3]};
  }
  // Pixels in [x0, x1) × [y0, y1) whose brightest channel exceeds the threshold.
  int BrightCount(int x0, int y0, int x1, int y1, int threshold = 160) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const auto p = At(x, y);
        if (std::max({p[0], p[1], p[2]}) > threshold) ++count;
      }
    }
    return count;
  }
};

inline Picture LoadPicture(const std::filesystem::path& file) {
  return LoadPngPixels<Picture>(file);
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  static void SetUpTestSuite() {
    if (!XvfbServer::Installed()) return;
    UseSoftwareRendering();
    server_ = new XvfbServer();
    std::string error;
    if (!server_->Start(error)) {
      startError_ = new std::string(error);
      delete server_;
      server_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete startError_;
    startError_ = nullptr;
  }

  void SetUp() override {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(server_, nullptr) << (startError_ != nullptr ? *startError_ : "no display");
    platform::window::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;
    config.audio = false;
    config.screenshotEvery = screenshotEvery;
    config.screenshotDir = folder.Path() / "every";
    auto opened = platform::window::WindowHost::Open(engine, config);
    ASSERT_TRUE(opened) << opened.Error();
    host = std::move(*opened);
    ASSERT_EQ(Screen::Width(), kWidth);
    canvasObject = engine.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetReferenceResolution({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  }
  void TearDown() override {
    host.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  // A child placed by its lower left corner in the parent's rectangle (x, y from its lower left).
  GameObject* Place(GameObject* parent, std::string name, float x, float y, float width, float height) {
    GameObject* object = parent->CreateChild(std::move(name));
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
    return object;
  }
  Image* Panel(float x, float y, float width, float height, platform::Color color) {
    auto* image = Place(canvasObject, "Panel", x, y, width, height)->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  Text* Label(float x, float y, float width, float height, std::string text, int size = 28) {
    auto* label = Place(canvasObject, "Label", x, y, width, height)->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(platform::kColorWhite);
    label->SetAlignment(TextAnchor::MiddleLeft);
    return label;
  }

  void Frame() {
    host->PumpEvents();
    engine.Step(1.0 / 60.0);
  }
  // Draws a frame and returns what it showed.
  Picture Shot() {
    const std::filesystem::path file = folder.Path() / ("shot-" + std::to_string(shots_++) + ".png");
    host->RequestScreenshot(file);
    Frame();
    return LoadPicture(file);
  }

  std::int64_t screenshotEvery = 0;  // set in a derived constructor
  TempFolder folder{"window"};
  platform::Engine engine;
  UiSystem ui{engine};
  std::unique_ptr<platform::window::WindowHost> host;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

 private:
  inline static XvfbServer* server_ = nullptr;
  inline static std::string* startError_ = nullptr;
  int shots_ = 0;
};

}  // namespace window_test
