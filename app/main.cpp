// gallop: the game client. Runs the engine's host loop over the built-in scenes, headless for now.

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <span>
#include <thread>

#include "app/options.hpp"
#include "app/title_scene.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) {
  gStopRequested = 1;
}

bool FramesLeft(const platform::Engine& engine, const gallop_app::Options& options) {
  return !options.frames || engine.Clock().FrameCount() < *options.frames;
}

void Run(platform::Engine& engine, const gallop_app::Options& options) {
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  auto next = Clock::now();
  while (engine.IsRunning() && gStopRequested == 0 && FramesLeft(engine, options)) {
    if (options.realtime) {
      engine.StepRealTime();
      next += frame;
      std::this_thread::sleep_until(next);
    } else {
      engine.Step(kFrameSeconds);
    }
  }
}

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
  gallop_app::RegisterBuiltInScenes(engine);
  fmt::print("gallop: headless, 60 Hz of {} time, {}\n", options.realtime ? "real" : "manual",
             options.frames ? fmt::format("stopping after {} frames", *options.frames)
                            : std::string("until interrupted"));
  if (platform::Status loaded = engine.LoadScene("Title"); !loaded) {
    fmt::print(stderr, "gallop: {}\n", loaded.Message());
    return 1;
  }
  Run(engine, options);
  const std::int64_t frames = engine.Clock().FrameCount();
  engine.Quit();
  fmt::print("gallop: stopped after {} frames ({:.2f} s of game time){}\n", frames,
             engine.Clock().CurrentTime(), gStopRequested != 0 ? ", interrupted" : "");
  return 0;
}
