#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gallop_app {

struct Options {
  bool help = false;
  // No window even when a display exists.
  bool headless = false;
  // Step the manual clock as fast as the machine goes instead of 60 Hz of real time (paced to real time
  // while a request or a transfer is in flight, so frames never outrun the network). A window then
  // draws only the screenshots' frames, when screenshotEvery is set.
  bool fast = false;
  std::optional<std::int64_t> frames;
  // A PNG of every Nth frame (0: none) into screenshotDir; windowed only.
  std::int64_t screenshotEvery = 0;
  std::string screenshotDir = "screenshots";
  // The built-in player plays the title in a window too (headless runs always use it).
  bool autoplay = false;
  // The nickname the built-in player gives a new account.
  std::string nickname = "Rider";
  // Stop (exit 0) once the built-in player has played this many whole rounds.
  std::optional<std::int64_t> rounds;
  // Each transcript line starts with the frame it was written in ("@123 "), to match screenshots.
  bool frameStamps = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were understood
};

ParseResult ParseOptions(std::span<const char* const> arguments);
const char* Usage();

}  // namespace gallop_app
