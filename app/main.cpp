// gallop: the game client. Runs the engine's host loop over the built-in scenes: in a window when a
// display exists (and the windowed backend was built), otherwise headless.

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameStartup.h"
#include "app/Options.h"
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/services/CompletionWorker.h"
#include "platform/ui/UiSystem.h"

#if GALLOP_HAVE_WINDOW
#include "platform/content/PlatformTypes.h"
#include "platform/window/Window.h"
#endif

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) {
  gStopRequested = 1;
}

const gallop_app::AutoPlayer* gPlayer = nullptr;

// Frames left to run, and rounds left to play when the built-in player counts them; none once the
// player has given up.
bool FramesLeft(const platform::Engine& engine, const gallop_app::Options& options) {
  if (gPlayer != nullptr && gPlayer->Failed()) return false;
  if (options.rounds && gPlayer != nullptr && gPlayer->RoundsPlayed() >= *options.rounds) return false;
  return !options.frames || engine.Clock().FrameCount() < *options.frames;
}

// Paces frames to the wall clock; after a stall it starts afresh instead of running a burst of frames.
class Pacer {
 public:
  void Wait() {
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    next_ += frame;
    const auto now = Clock::now();
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
  }
  void Restart() { next_ = std::chrono::steady_clock::now(); }

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// A game-server request or a connection attempt awaits its answer, a download runs or a platform
// service (sign-in, store) has yet to answer.
bool WaitingForNetwork() {
  if (platform::HttpClient::ActiveEverywhere() > 0 || platform::CompletionWorker::PendingEverywhere() > 0)
    return true;
  const NetworkManager* network = NetworkManager::Existing();
  return network != nullptr &&
         (network->ConnectErrorType() < 0 || network->NetworkErrorCode() == ErrorCode::None);
}

// Manual time: as fast as the machine goes while the game itself has work, but the wall clock's pace
// while only the network or the server's stage clock is awaited, so no time-out fires early and no core
// spins.
void StepFast(platform::Engine& engine, Pacer& pacer) {
  engine.Step(kFrameSeconds);
  if (WaitingForNetwork() || (gPlayer != nullptr && gPlayer->WaitingForServer())) {
    pacer.Wait();
  } else {
    pacer.Restart();
  }
}

void RunHeadless(platform::Engine& engine, const gallop_app::Options& options) {
  Pacer pacer;
  while (engine.IsRunning() && gStopRequested == 0 && FramesLeft(engine, options)) {
    if (!options.fast) {
      engine.StepRealTime();
      pacer.Wait();
      continue;
    }
    StepFast(engine, pacer);
  }
}

#if GALLOP_HAVE_WINDOW
// The window's loop: events, one real-time frame (drawn at its end), then the pace of the display.
void RunWindowed(platform::Engine& engine, platform::window::WindowHost& host,
                 const gallop_app::Options& options) {
  Pacer pacer;
  while (engine.IsRunning() && gStopRequested == 0 && FramesLeft(engine, options)) {
    host.PumpEvents();
    if (!engine.IsRunning()) break;
    if (options.fast) {
      StepFast(engine, pacer);
      continue;
    }
    engine.StepRealTime();
    pacer.Wait();
  }
}

std::unique_ptr<platform::window::WindowHost> OpenWindow(platform::Engine& engine,
                                                         const gallop_app::Options& options) {
  if (options.headless) return nullptr;
  if (!platform::window::WindowHost::DisplayAvailable()) {
    fmt::print("gallop: no display, running headless\n");
    return nullptr;
  }
  platform::RegisterPlatformTypes();
  platform::window::InstallWindowAssetBindings();
  platform::window::WindowConfig config;
  config.screenshotEvery = options.screenshotEvery;
  config.screenshotDir = options.screenshotDir;
  auto host = platform::window::WindowHost::Open(engine, std::move(config));
  if (!host) {
    fmt::print(stderr, "gallop: {}; running headless\n", host.Error());
    return nullptr;
  }
  // Fast frames are not watched: only the screenshots' frames are drawn.
  if (options.fast && options.screenshotEvery > 0) (*host)->DrawOnlyScreenshots(true);
  return std::move(*host);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  const gallop_app::ParseResult parsed = gallop_app::ParseOptions(arguments);
  if (!parsed.error.empty()) {
    fmt::print(stderr, "gallop: {}\n{}", parsed.error, gallop_app::Usage());
    return 2;
  }
  const gallop_app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(gallop_app::Usage(), stdout);
    return 0;
  }

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  platform::Engine engine;
  std::function<void()> windowBindings;
#if GALLOP_HAVE_WINDOW
  if (!options.headless && platform::window::WindowHost::DisplayAvailable())
    windowBindings = [] { platform::window::InstallWindowAssetBindings(); };
#endif
  if (platform::Status configured = gallop_app::ConfigureGame(engine, windowBindings); !configured) {
    fmt::print(stderr, "gallop: {}\n", configured.Error());
    return 1;
  }
  // Input and widgets, windowed or not: the headless player taps through it too.
  platform::ui::UiSystem ui(engine);
#if GALLOP_HAVE_WINDOW
  std::unique_ptr<platform::window::WindowHost> window = OpenWindow(engine, options);
  const bool windowed = window != nullptr;
#else
  const bool windowed = false;
  if (!options.headless) fmt::print("gallop: built without the window backend, running headless\n");
#endif
  if (!windowed && options.screenshotEvery > 0)
    fmt::print("gallop: screenshots need the window; none taken\n");
  const std::string stopping = options.rounds ? fmt::format("stopping after {} rounds", *options.rounds)
                               : options.frames
                                   ? fmt::format("stopping after {} frames", *options.frames)
                                   : std::string(windowed ? "until the window closes" : "until interrupted");
  if (windowed) {
    fmt::print("gallop: windowed, 60 Hz of {} time, {}\n", options.fast ? "manual" : "real", stopping);
  } else {
    fmt::print("gallop: headless, 60 Hz of {} time, {}\n", options.fast ? "manual" : "real", stopping);
  }
  if (platform::Status loaded = engine.LoadScene("Title"); !loaded) {
    fmt::print(stderr, "gallop: {}\n", loaded.Error());
    return 1;
  }
  // Headless nobody taps: a built-in player plays the title and the lobby through the same input path.
  std::unique_ptr<gallop_app::AutoPlayer> player;
  if (!windowed || options.autoplay)
    player = std::make_unique<gallop_app::AutoPlayer>(engine, options.nickname);
  if (player) player->StampFrames(options.frameStamps);
  gPlayer = player.get();
#if GALLOP_HAVE_WINDOW
  if (window) {
    // The game's sleep setting reaches the display through the window.
    platform::window::WindowHost* host = window.get();
    PlatformServices::App().SetSleepHandler(
        [host](int timeout) { host->KeepScreenAwake(timeout == platform::AppServices::kNeverSleep); });
    RunWindowed(engine, *window, options);
    PlatformServices::App().SetSleepHandler({});
  } else {
    RunHeadless(engine, options);
  }
#else
  RunHeadless(engine, options);
#endif
  const std::int64_t frames = engine.Clock().FrameCount();
  const bool closed = windowed && !engine.IsRunning();
  const std::int64_t rounds = player ? player->RoundsPlayed() : 0;
  const std::string failure = player ? player->Failure() : std::string();
  gPlayer = nullptr;
  player.reset();
  engine.Quit();
  gallop_app::ShutDownGame();
  fmt::print("gallop: stopped after {} frames ({:.2f} s of game time, {} rounds played){}\n", frames,
             engine.Clock().CurrentTime(), rounds,
             gStopRequested != 0 ? ", interrupted" : (closed ? ", window closed" : ""));
  if (!failure.empty()) {
    fmt::print(stderr, "gallop: failed: {}\n", failure);
    return 1;
  }
  return 0;
}
