#pragma once

// One run of the windowed `gallop` program against an in-process devserver and bundle host, under a
// private Xvfb display, ending with a screenshot of its last frame. What the run meets (a saved
// sign-in, an account lacking terms or a nickname, no game server, a refused logon, a download that
// stalls halfway through one bundle) and the player's language are set per run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class Language { English = 1, Vietnamese = 2, Thai = 3 };
const char* LanguageName(Language language);

// Pixels of a PNG, top row first (image coordinates: y grows downwards).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  const unsigned char* At(int x, int y) const { return &rgba[static_cast<size_t>(y * width + x) * 4]; }
  // Pixels of the area whose brightest channel is above the threshold: text ink on dark panels.
  int Ink(int left, int top, int right, int bottom, int threshold = 150) const;
  // Pixels of the area within tolerance of the colour.
  int CountNear(int left, int top, int right, int bottom, unsigned colour, int tolerance = 14) const;
  bool Near(int x, int y, unsigned colour, int tolerance = 6) const;
  // Leftmost and rightmost columns of a row near the colour, or -1.
  std::pair<int, int> Extent(int row, unsigned colour, int tolerance = 14) const;
  int MaxChannel(int left, int top, int right, int bottom) const;
};

Picture LoadPicture(const std::filesystem::path& file);

// How many pixels of the area are ink in one picture and not the other, or the other way round.
int InkDifference(const Picture& a, const Picture& b, int left, int top, int right, int bottom);

struct ClientRun {
  Language language = Language::English;
  // A saved sign-in; none shows the sign-in buttons.
  std::optional<std::string> savedId;
  // The saved account as the server knows it.
  std::string nickname = "Rider";
  bool termsAgreed = true;
  bool gameServerUp = true;
  bool logonRefused = false;
  // The bundle host sends half of the middle bundle of the list and then nothing more.
  bool stallDownload = false;
  std::int64_t frames = 360;
};

struct RunResult {
  std::string error;  // empty when the client ran and stopped by itself
  Picture picture;
  // For the stalled download: the stalled bundle's place in the list and the list's length.
  int stalledIndex = -1;
  int bundleCount = 0;
};

// Runs the client and keeps the last screenshot as <screenshotDir>/title-<name>-<language>.png.
RunResult RunClient(const ClientRun& run, const std::string& name,
                    const std::filesystem::path& screenshotDir);

}  // namespace e2e
