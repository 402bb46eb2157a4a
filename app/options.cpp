/*
 * Turns the command line into options or an error message, and holds the usage text. Arguments are
 * read left to right and the first bad one ends the scan. Options set before it stay in the
 * result, so the error must be checked first.
 */
#include "app/options.hpp"

#include <charconv>
#include <string_view>

namespace gallop_app {

ParseResult ParseOptions(std::span<const char* const> arguments) {
  ParseResult result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      result.options.help = true;
    } else if (argument == "--headless") {
      result.options.headless = true;
    } else if (argument == "--realtime") {
      result.options.realtime = true;
    } else if (argument == "--frames") {
      // Checked before the index moves on, so a trailing --frames never reads past the span.
      if (i + 1 == arguments.size()) {
        result.error = "--frames needs a number";
        return result;
      }
      const std::string_view value = arguments[++i];
      std::int64_t frames = 0;
      const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), frames);
      // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
      // parses 12 but is refused. Empty, overflowing and negative values are refused as well.
      if (code != std::errc() || end != value.data() + value.size() || frames < 0) {
        result.error = "--frames needs a whole number of frames, 0 or more, not '" + std::string(value) + "'";
        return result;
      }
      result.options.frames = frames;
    } else {
      result.error = "unknown option '" + std::string(argument) + "'";
      return result;
    }
  }
  return result;
}

const char* Usage() {
  return "usage: gallop [--headless] [--realtime] [--frames N] [--help]\n"
         "\n"
         "  --headless   run without a window (the default: no window backend exists yet)\n"
         "  --realtime   pace frames to the wall clock at 60 Hz (default: 60 Hz of manual\n"
         "               time, as fast as the machine goes)\n"
         "  --frames N   stop after N frames (default: run until SIGINT or SIGTERM)\n"
         "  --help       show this text\n";
}

}  // namespace gallop_app
