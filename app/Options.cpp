/*
 * Turns the command line into an Options value or the first error met, and supplies the help text.
 * ParseOptions walks the arguments once, left to right, and writes each option into its result as
 * it goes; numeric values pass through ParseCount first. The caller must check the error before
 * using the options, since a failed parse returns whatever was set up to that point. Options left
 * out keep the defaults declared in the struct.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace gallop_app {
namespace {

// A whole number, 0 or more; false when the text is anything else.
bool ParseCount(std::string_view text, std::int64_t& value) {
  // from_chars skips no leading spaces and takes no plus sign, and it reports a number too large
  // for 64 bits as an error instead of wrapping.
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Each test catches its own case: "" fails on the code, "12x" stops at the x so end falls short,
  // and "-5" parses in full but is negative.
  return code == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

// Expects the arguments without the program name. A repeated option overwrites the earlier one, so
// "--frames 10 --frames 20" leaves 20.
ParseResult ParseOptions(std::span<const char* const> arguments) {
  ParseResult result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Parsing goes on after this, so a bad option later in the line still produces an error,
      // which main reports ahead of the help.
      result.options.help = true;
    } else if (argument == "--headless") {
      result.options.headless = true;
    } else if (argument == "--realtime") {
      result.options.fast = false;  // the default; kept for older scripts
    } else if (argument == "--fast") {
      result.options.fast = true;
    } else if (argument == "--frames") {
      if (i + 1 == arguments.size()) {
        result.error = "--frames needs a number";
        return result;
      }
      // Advancing i consumes the value, so the loop does not read it as an option. In "--frames
      // --fast" the value is "--fast", which ParseCount rejects.
      const std::string_view value = arguments[++i];
      std::int64_t frames = 0;
      if (!ParseCount(value, frames)) {
        result.error = "--frames needs a whole number of frames, 0 or more, not '" + std::string(value) + "'";
        return result;
      }
      // Zero differs from unset here: the optional then holds 0 and main's loops run no frame,
      // while an empty one sets no limit.
      result.options.frames = frames;
    } else if (argument == "--screenshot-every") {
      if (i + 1 == arguments.size()) {
        result.error = "--screenshot-every needs a number of frames";
        return result;
      }
      const std::string_view value = arguments[++i];
      std::int64_t every = 0;
      // Zero is the field's own mark for no screenshots, so it is refused as an interval.
      if (!ParseCount(value, every) || every == 0) {
        result.error =
            "--screenshot-every needs a whole number of frames, 1 or more, not '" + std::string(value) + "'";
        return result;
      }
      result.options.screenshotEvery = every;
    } else if (argument == "--frame-stamps") {
      result.options.frameStamps = true;
    } else if (argument == "--autoplay") {
      result.options.autoplay = true;
    } else if (argument == "--nickname") {
      if (i + 1 == arguments.size() || std::string_view(arguments[i + 1]).empty()) {
        result.error = "--nickname needs a name";
        return result;
      }
      result.options.nickname = arguments[++i];
    } else if (argument == "--rounds") {
      std::int64_t rounds = 0;
      // The bounds test must come first, as it guards the read of the next argument.
      if (i + 1 == arguments.size() || !ParseCount(arguments[i + 1], rounds) || rounds < 1) {
        result.error = "--rounds needs a whole number of rounds, 1 or more";
        return result;
      }
      ++i;
      result.options.rounds = rounds;
    } else if (argument == "--screenshot-dir") {
      if (i + 1 == arguments.size() || std::string_view(arguments[i + 1]).empty()) {
        result.error = "--screenshot-dir needs a folder";
        return result;
      }
      result.options.screenshotDir = arguments[++i];
    } else {
      // Names match whole, so "--frames=10" ends up here.
      result.error = "unknown option '" + std::string(argument) + "'";
      return result;
    }
  }
  return result;
}

const char* Usage() {
  // The defaults quoted in this text are typed by hand, so they must change together with the
  // initialisers in Options.
  return "usage: gallop [--headless] [--fast] [--frames N] [--screenshot-every N]\n"
         "              [--screenshot-dir D] [--autoplay] [--nickname NAME] [--rounds N]\n"
         "              [--frame-stamps] [--help]\n"
         "\n"
         "  --headless           run without a window (the default when no display exists)\n"
         "  --fast               step 60 Hz of manual time as fast as the machine goes, paced to\n"
         "                       real time only while a request, a download or the server's stage\n"
         "                       is awaited (default: 60 Hz of real time); a window then draws only\n"
         "                       the frames --screenshot-every writes, when it is given\n"
         "  --frames N           stop after N frames (default: run until the window closes, or\n"
         "                       SIGINT or SIGTERM)\n"
         "  --screenshot-every N write a PNG of every Nth frame (windowed; F12 writes one any time)\n"
         "  --screenshot-dir D   where screenshots go (default: screenshots)\n"
         "  --autoplay           a built-in player plays whole rounds (title, lobby, paddock,\n"
         "                       betting, race, result, payouts) in the window too (headless runs always use "
         "it)\n"
         "  --nickname NAME      the nickname the built-in player gives a new account (default: Rider)\n"
         "  --rounds N           stop after the built-in player has played N whole rounds (bet,\n"
         "                       race, result, payouts received); exits 1 when a round does not\n"
         "                       balance, its payouts never arrive or the title cannot go on\n"
         "  --frame-stamps       start each line of the player's transcript with its frame (\"@123 \")\n"
         "  --help               show this text\n";
}

}  // namespace gallop_app
