// Frame time of a title-like page in the window: a backdrop, a logo, the title texts in three scripts,
// a column of menu buttons with labels and the paddock camera's render texture, at 1280 x 720.
// Counters give the draw calls per frame, so that a change that breaks UI batching shows here.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/ui/Ui.h"
#include "platform/window/Window.h"
#include "title/TitleTypes.h"

namespace {

using platform::Color;
using platform::GameObject;
using namespace platform::ui;

GameObject* Place(GameObject* parent, float x, float y, float width, float height) {
  GameObject* object = parent->CreateChild("Widget");
  RectTransform& rect = RectTransform::Of(*object);
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetSizeDelta({width, height});
  rect.SetAnchoredPosition({x, y});
  return object;
}

void AddLabel(GameObject* parent, float x, float y, float width, float height, std::string text, int size) {
  auto* label = Place(parent, x, y, width, height)->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetAlignment(TextAnchor::MiddleCenter);
}

std::shared_ptr<platform::Mesh> Cube() {
  auto mesh = std::make_shared<platform::Mesh>("Cube");
  (void)mesh->SetGeometry(
      {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
      {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
       3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2});
  return mesh;
}

void BuildTitlePage(platform::Engine& engine, bool withPaddock) {
  GameObject* root = engine.CreateGameObject("Canvas");
  root->AddComponent<Canvas>();
  Place(root, 0, 0, 1280, 720)->AddComponent<Image>()->SetColor(Color{0.1f, 0.15f, 0.25f, 1.0f});
  std::vector<std::uint8_t> logo(256 * 128 * 4, 200);
  auto logoTexture = platform::window::PixelTexture::Make("Logo", 256, 128, std::move(logo));
  Place(root, 512, 520, 256, 128)->AddComponent<Image>()->SetSprite(*logoTexture);
  AddLabel(root, 240, 440, 800, 60, "Gallop Derby", 48);
  AddLabel(root, 240, 390, 800, 40, "Đua ngựa Việt Nam", 28);
  AddLabel(root, 240, 350, 800, 40, "แข่งม้าออนไลน์", 28);
  AddLabel(root, 240, 60, 800, 40, "Touch to start", 32);
  for (int i = 0; i < 20; ++i) {
    const auto x = static_cast<float>(20 + (i % 2) * 1040);
    const auto y = static_cast<float>(100 + (i / 2) * 56);
    GameObject* button = Place(root, x, y, 200, 48);
    button->AddComponent<Image>()->SetColor(Color{0.3f, 0.4f, 0.6f, 1.0f});
    button->AddComponent<Button>();
    AddLabel(button, 0, 0, 200, 48, "Menu " + std::to_string(i + 1), 20);
  }
  if (!withPaddock) return;
  auto target =
      std::make_shared<platform::RenderTexture>(320, 180, 24, platform::RenderTextureFormat::ARGB32);
  GameObject* camera = engine.CreateGameObject("PaddockCamera");
  camera->AddComponent<platform::Camera>()->SetTargetTexture(target);
  for (int i = 0; i < 8; ++i) {
    GameObject* horse = engine.CreateGameObject("Horse");
    auto* renderer = horse->AddComponent<platform::MeshRenderer>();
    renderer->SetMesh(Cube());
    renderer->SetSharedMaterials(
        {std::make_shared<platform::Material>("Coat", Color{0.6f, 0.4f, 0.2f, 1.0f})});
    horse->GetTransform().SetPosition({static_cast<float>(i - 4) * 2.5f, 0.0f, 12.0f});
  }
  Place(root, 480, 140, 320, 180)->AddComponent<RawImage>()->SetTexture(target);
}

void TitleFrame(benchmark::State& state) {
  if (!platform::window::WindowHost::DisplayAvailable()) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  platform::Engine engine;
  UiSystem ui(engine);
  platform::window::WindowConfig config;
  config.vsync = false;
  config.audio = false;
  auto host = platform::window::WindowHost::Open(engine, config);
  if (!host) {
    state.SkipWithError(host.Error().c_str());
    return;
  }
  BuildTitlePage(engine, state.range(0) != 0);
  for (auto _ : state) {
    (*host)->PumpEvents();
    engine.Step(1.0 / 60.0);
  }
  const platform::window::FrameStats& stats = (*host)->LastFrame();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
  state.counters["ui_quads"] = stats.uiQuads;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TitleFrame)->ArgName("paddock")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own Title scene from the built-in resources, as the client starts it (with no server
// listening it settles on its connection box).
void TitleSceneFrame(benchmark::State& state) {
  platform::RegisterPlatformTypes();
  platform::window::InstallWindowAssetBindings();
  RegisterCoreTypes();
  RegisterTitleTypes(platform::Types());
  platform::BuiltInResources::SetFolder(GALLOP_RESOURCE_DIR);
  platform::Engine engine;
  UiSystem ui(engine);
  platform::window::WindowConfig config;
  config.vsync = false;
  config.audio = false;
  auto host = platform::window::WindowHost::Open(engine, config);
  if (!host) {
    state.SkipWithError(host.Error().c_str());
    return;
  }
  if (platform::Status registered = platform::BuiltInResources::RegisterScenes(engine); !registered) {
    state.SkipWithError(registered.Message().c_str());
    return;
  }
  if (platform::Status loaded = engine.LoadScene("Title"); !loaded) {
    state.SkipWithError(loaded.Message().c_str());
    return;
  }
  for (auto _ : state) {
    (*host)->PumpEvents();
    engine.Step(1.0 / 60.0);
  }
  const platform::window::FrameStats& stats = (*host)->LastFrame();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TitleSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
