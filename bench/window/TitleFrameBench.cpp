// Frame time in the window at 1280 x 720: a title-like page (a backdrop, a logo, the title texts in
// three scripts, a column of menu buttons with labels and the paddock camera's render texture), and the
// game's own Title scene on its touch screen, signed in against a devserver in this process.
//
// Time is the wall time per frame; CPU is the process's CPU time per frame over all threads (software
// GL renders on threads of its own), also given as the cpu_ms counter. Each runs for several seconds
// after a warm-up so that the figures hold from run to run. Counters give the draw calls per frame, so
// that a change that breaks UI batching shows here.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "core/CoreTypes.h"
#include "core/util/AssetBundleLoader.h"
#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "devserver/ServerSettings.h"
#include "online/signin/PlatformServices.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"
#include "platform/text/Guid.h"
#include "platform/ui/Ui.h"
#include "platform/window/Window.h"
#include "title/TitleManager.h"
#include "title/TitleTypes.h"

namespace {

using platform::Color;

constexpr double kMinSeconds = 5.0;  // per benchmark, after the warm-up
constexpr int kWarmUpFrames = 60;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Runs frames in the benchmark loop and reports wall and process CPU milliseconds per frame.
template <typename StepFrame>
void MeasureFrames(benchmark::State& state, StepFrame&& step) {
  for (int i = 0; i < kWarmUpFrames; ++i) step();
  const double cpuStart = ProcessCpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const double frames = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = 1e3 * (ProcessCpuSeconds() - cpuStart) / frames;
  state.counters["wall_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count() /
      frames;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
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
  std::vector<std::uint8_t> logo(std::size_t{256} * 128 * 4, 200);
  auto logoTexture = platform::window::PixelTexture::Make("Logo", 256, 128, std::move(logo));
  Place(root, 512, 520, 256, 128)->AddComponent<Image>()->SetSprite(*logoTexture);
  AddLabel(root, 240, 440, 800, 60, "Gallop Derby", 48);
  AddLabel(root, 240, 390, 800, 40, "Đua ngựa Việt Nam", 28);
  AddLabel(root, 240, 350, 800, 40, "แข่งม้าออนไลน์", 28);
  AddLabel(root, 240, 60, 800, 40, "Touch to start", 32);
  for (int i = 0; i < 20; ++i) {
    const int column = i % 2;
    const int row = i / 2;
    const auto x = static_cast<float>(20 + column * 1040);
    const auto y = static_cast<float>(100 + row * 56);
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

// The bench's window, without vsync and sound; none, and the run skipped, when it does not open.
std::unique_ptr<platform::window::WindowHost> OpenWindow(platform::Engine& engine, benchmark::State& state) {
  platform::window::WindowConfig config;
  config.vsync = false;
  config.audio = false;
  auto host = platform::window::WindowHost::Open(engine, config);
  if (!host) {
    state.SkipWithError(host.Error().c_str());
    return nullptr;
  }
  return std::move(*host);
}

void TitleFrame(benchmark::State& state) {
  if (!platform::window::WindowHost::DisplayAvailable()) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  platform::Engine engine;
  UiSystem ui(engine);
  const std::unique_ptr<platform::window::WindowHost> host = OpenWindow(engine, state);
  if (host == nullptr) return;
  BuildTitlePage(engine, state.range(0) != 0);
  MeasureFrames(state, [&] {
    host->PumpEvents();
    engine.Step(1.0 / 60.0);
  });
  const platform::window::FrameStats& stats = host->LastFrame();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
  state.counters["ui_quads"] = stats.uiQuads;
}
BENCHMARK(TitleFrame)
    ->ArgName("paddock")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(kMinSeconds);

// A devserver and a bundle host in this process on free ports, the built bundles served, and a copy
// of the built-in resources pointed at them; a saved guest sign-in, so that the title runs through to
// its touch screen by itself. Everything it writes goes to a folder removed at the end.
class LocalServers {
 public:
  ~LocalServers() {
    AssetBundleLoader::CloseAll();
    if (http_) http_->Stop();
    if (server_) server_->Stop();
    PlatformServices::Reset();
    platform::BuiltInResources::SetFolder(platform::BuiltInResources::DefaultFolder());
    platform::SetPersistentDataFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  bool Start(std::string& error) {
    std::filesystem::create_directories(root_ / "resources");
    std::filesystem::create_directories(root_ / "local");
    platform::SetPersistentDataFolder(root_ / "local");
    PlatformServices::Reset();
    AssetBundleLoader::CloseAll();

    ClientSettings client;
    if (!ReadClientSettings(GALLOP_RESOURCE_DIR, client, error)) return false;
    DevServerSettings settings;
    settings.protocol.bytes = platform::Guid::Parse(client.protocolVersion)->ToByteArray();
    server_ = std::make_unique<DevServer>(settings);
    if (!server_->Start(error)) return false;
    http_ = std::make_unique<HttpHost>(GALLOP_BUNDLE_DIR, WebAccountSettings{});
    if (!http_->Start("127.0.0.1", 0, error)) return false;

    for (const auto& entry : std::filesystem::directory_iterator(GALLOP_RESOURCE_DIR)) {
      const std::filesystem::path target = root_ / "resources" / entry.path().filename();
      std::filesystem::copy_file(entry.path(), target);
      const std::string name = entry.path().filename().string();
      if (name != "ServerDataAsset.asset.json" && name != "AssetBundleDataAsset.asset.json") continue;
      nlohmann::json json = nlohmann::json::parse(*platform::ReadTextFile(target));
      if (name == "ServerDataAsset.asset.json") json["fields"]["Port"] = server_->Port();
      if (name == "AssetBundleDataAsset.asset.json")
        json["fields"]["URL"] = "http://127.0.0.1:" + std::to_string(http_->Port()) + "/bundles";
      platform::WriteTextFileAtomically(target, json.dump(1));
    }
    platform::BuiltInResources::SetFolder(root_ / "resources");
    platform::Preferences::Shared().SetString("id", "bench-rider");
    platform::Preferences::Shared().SetInt("platform", 0);
    server_->SeedAccount("bench-rider", PlatformType::Guest, "Bench", 5000, 10, true);
    return true;
  }

  void Pump() { server_->Pump(); }

 private:
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("gallop-bench-window-" + std::to_string(::getpid()));
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<HttpHost> http_;
};

// The game's own Title scene from the built-in resources, as the client starts it, on its touch screen
// (connected, signed in, bundles downloaded): where a player waits before the lobby.
void TitleTouchScreenFrame(benchmark::State& state) {
  platform::RegisterPlatformTypes();
  platform::window::InstallWindowAssetBindings();
  RegisterCoreTypes();
  RegisterTitleTypes(platform::Types());
  LocalServers servers;
  std::string error;
  if (!servers.Start(error)) {
    state.SkipWithError(("the devserver did not start: " + error).c_str());
    return;
  }
  platform::Engine engine;
  UiSystem ui(engine);
  const std::unique_ptr<platform::window::WindowHost> host = OpenWindow(engine, state);
  if (host == nullptr) return;
  if (platform::Status registered = platform::BuiltInResources::RegisterScenes(engine); !registered) {
    state.SkipWithError(registered.Error().c_str());
    return;
  }
  if (platform::Status loaded = engine.LoadScene("Title"); !loaded) {
    state.SkipWithError(loaded.Error().c_str());
    return;
  }
  auto step = [&] {
    servers.Pump();
    host->PumpEvents();
    engine.Step(1.0 / 60.0);
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto onTouchScreen = [&] {
    const TitleManager* title = engine.FindObjectOfType<TitleManager>();
    return title != nullptr && title->CurrentState() == TitleStateEnum::TouchScreenState;
  };
  while (!onTouchScreen()) {
    if (std::chrono::steady_clock::now() > deadline) {
      state.SkipWithError("the title did not reach its touch screen within 60 s");
      return;
    }
    step();
  }
  MeasureFrames(state, step);
  if (!onTouchScreen()) state.SkipWithError("the title left its touch screen");
  const platform::window::FrameStats& stats = host->LastFrame();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
}
BENCHMARK(TitleTouchScreenFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(kMinSeconds);

}  // namespace
