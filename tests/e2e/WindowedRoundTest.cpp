// One whole round played by the built-in player in a window: a screenshot of every scene, each holding
// what must be on it. With GALLOP_UPDATE_DOCS=1 the race's shot replaces the README's picture in docs/.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "devserver/StadiumSchedule.h"
#include "tests/e2e/ClientRun.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e_test::FrameOf;
using e2e_test::Picture;

constexpr int kShotEvery = 10;
// The betting page's shot: this many frames after its tickets are placed.
constexpr int64_t kBettingShotAfter = 10;

// Pixels of a region that differ from the region's top-left pixel: something is drawn there.
int Content(const Picture& picture, int left, int top, int right, int bottom) {
  const unsigned char* corner = picture.At(left, top);
  const unsigned char rgb[3] = {corner[0], corner[1], corner[2]};
  return picture.PixelsUnlike(left, top, right, bottom, rgb, 24);
}

// The share of a frame's 3D view, less the race page's panels, that its most common colour holds: near 1
// when the camera films the inside of a wall or an empty sky.
double FlatShare(const Picture& picture) {
  constexpr std::array<std::array<int, 4>, 3> kPanels = {{{24, 420, 444, 696},      // paying tickets
                                                          {896, 493, 1256, 696},    // minimap
                                                          {1036, 84, 1256, 168}}};  // clock
  std::vector<int> bins(4096, 0);
  int total = 0;
  for (int y = 96; y < picture.height; y += 2)
    for (int x = 0; x < picture.width; x += 2) {
      if (std::any_of(kPanels.begin(), kPanels.end(),
                      [&](const auto& r) { return x >= r[0] && x < r[2] && y >= r[1] && y < r[3]; }))
        continue;
      const unsigned char* p = picture.At(x, y);
      ++bins[static_cast<std::size_t>((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4))];
      ++total;
    }
  return total == 0 ? 1.0 : static_cast<double>(*std::max_element(bins.begin(), bins.end())) / total;
}

struct Shot {
  const char* name;
  const char* marker;  // the transcript line the scene shows after
  int64_t after;       // frames after it (negative: the last shot before the line)
  // Regions (left, top, right, bottom) that must hold content, and how many bright (text) pixels the
  // whole picture must have at least.
  std::vector<std::array<int, 4>> regions;
  int brightText;
  // Regions of which at least one must hold content: where a screen that changes from frame to frame
  // shows whichever of its parts it is at.
  std::vector<std::array<int, 4>> anyOf = {};
};

// The file of the shot taken `after` frames after the frame of `at` (rounded up to a shot's frame).
fs::path ShotAfter(const fs::path& shots, int64_t at, int64_t after) {
  return shots / fmt::format("frame-{:06d}.png", (at + after + kShotEvery - 1) / kShotEvery * kShotEvery);
}

// Reads the client's transcript as it grows and moves the stadium it plays in on: to RACING once the
// betting page's shot is on disk, to IDLE (the bets settled) once the client is back in the lobby.
class StadiumMover {
 public:
  StadiumMover(DevServer& server, fs::path transcript, fs::path shots)
      : server_(server), transcript_(std::move(transcript)), shots_(std::move(shots)) {}

  void Step() {
    if (settled_ || std::chrono::steady_clock::now() < nextLook_) return;
    nextLook_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    std::stringstream said;
    said << std::ifstream(transcript_).rdbuf();
    const std::string text = said.str();
    if (stadiumNo_ == 0) {
      const std::string marker = "ready: paddock of stadium ";
      const std::size_t at = text.find(marker);
      if (at == std::string::npos) return;
      stadiumNo_ = static_cast<int16_t>(std::atoi(text.c_str() + at + marker.size()));
    }
    StadiumSchedule* stadium = server_.Stadium(stadiumNo_);
    if (stadium == nullptr) return;
    if (!raced_) {
      const int64_t placed = FrameOf(text, "tickets placed");
      if (placed < 0 || !fs::exists(ShotAfter(shots_, placed, kBettingShotAfter))) return;
      if (stadium->CurrentState() == State::BETTING) server_.MoveStadium(stadiumNo_, State::RACING);
      raced_ = true;
    }
    if (FrameOf(text, "lobby: back from the race") < 0) return;
    if (stadium->CurrentState() == State::RACING) server_.MoveStadium(stadiumNo_, State::IDLE);
    settled_ = true;
  }
  bool Raced() const { return raced_; }
  bool Settled() const { return settled_; }

 private:
  DevServer& server_;
  const fs::path transcript_;
  const fs::path shots_;
  std::chrono::steady_clock::time_point nextLook_{};
  int16_t stadiumNo_ = 0;
  bool raced_ = false;
  bool settled_ = false;
};

TEST(WindowedRound, EveryScenesShotHoldsItsParts) {
  if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  window_test::XvfbServer xvfb;
  std::string error;
  ASSERT_TRUE(xvfb.Start(error)) << error;

  TempFolder root("e2e-round-window");
  const fs::path shots = root.Path() / "shots";
  DevServerSettings settings = e2e_test::BuiltInServerSettings();
  // Betting stays open long enough for a slow (sanitized) client to reach the paddock and bet.
  settings.stages = {1.0, 45.0, 1.0};
  settings.entrantCount = 6;
  DevServer server(settings);
  ASSERT_TRUE(server.Start(error)) << error;
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;
  e2e_test::PointResourcesAt(root.Path() / "resources", server.Port(), http.Port());

  std::vector<e2e_test::ClientSpec> clients = {
      {{"--autoplay", "--fast", "--rounds", "1", "--frame-stamps", "--screenshot-every",
        std::to_string(kShotEvery), "--screenshot-dir", shots.string()},
       root.Path() / "data",
       root.Path() / "transcript.txt"}};
  fs::create_directories(clients[0].data);
  // The stadium moves on as the server would have it, without waiting out its stages in real time: to
  // its race once the betting page's shot is taken, to its settlement once the client is back from the
  // race.
  StadiumMover mover(server, clients[0].transcript, shots);
  ASSERT_NO_FATAL_FAILURE(e2e_test::RunClients(clients, root.Path() / "resources", xvfb.Display(), server,
                                               std::chrono::seconds(280), [&] { mover.Step(); }));
  EXPECT_TRUE(mover.Raced()) << "the stadium was never moved on to its race";
  EXPECT_TRUE(mover.Settled()) << "the stadium was never moved on to its settlement";
  http.Stop();
  server.Stop();
  std::stringstream said;
  said << std::ifstream(clients[0].transcript).rdbuf();
  const std::string transcript = said.str();
  ASSERT_NE(transcript.find("round 1:"), std::string::npos) << transcript;

  const int64_t running = FrameOf(transcript, "race: state 3");
  const int64_t result = FrameOf(transcript, "race: state 4");
  const std::vector<Shot> wanted = {
      // The logo, and under it the download's bar or text, or a box's button, a sign-in button or the
      // touch prompt: the fast client passes several title screens between two shots.
      {"title",
       "title: TouchScreenState",
       -1,
       {{440, 100, 840, 210}},
       200,
       {{440, 630, 840, 690}, {440, 530, 840, 590}}},
      {"lobby", "lobby: main page", 40, {{40, 120, 424, 580}, {448, 120, 832, 580}, {0, 0, 1280, 90}}, 2000},
      {"paddock", "ready: paddock of stadium", 40, {{200, 150, 1080, 600}, {0, 0, 1280, 90}}, 500},
      {"betting", "tickets placed", kBettingShotAfter, {{0, 100, 640, 700}, {640, 100, 1280, 700}}, 2000},
      {"race-start", "race: state 2", 20, {{0, 0, 1280, 360}, {0, 360, 1280, 720}}, 100},
      {"mid-race", "race: state 3", (result - running) / 2, {{0, 0, 1280, 360}, {0, 360, 1280, 720}}, 100},
      {"result", "result: places", 60, {{320, 120, 960, 600}}, 1000},
  };
  const fs::path keep = fs::path(GALLOP_SHOT_DIR);
  fs::create_directories(keep);
  for (const Shot& shot : wanted) {
    SCOPED_TRACE(shot.name);
    const int64_t at = FrameOf(transcript, shot.marker);
    ASSERT_GE(at, 0) << "no \"" << shot.marker << "\" in\n" << transcript;
    // A shot is drawn at the end of its frame, after the line's change: the last shot before the line is
    // one of an earlier frame.
    const fs::path file = shot.after < 0
                              ? shots / fmt::format("frame-{:06d}.png", (at - 1) / kShotEvery * kShotEvery)
                              : ShotAfter(shots, at, shot.after);
    ASSERT_TRUE(fs::exists(file)) << file;
    fs::copy_file(file, keep / (std::string(shot.name) + ".png"), fs::copy_options::overwrite_existing);
    const Picture picture = e2e_test::LoadPicture(file);
    ASSERT_EQ(picture.width, 1280);
    for (const auto& r : shot.regions)
      EXPECT_GT(Content(picture, r[0], r[1], r[2], r[3]), (r[2] - r[0]) * (r[3] - r[1]) / 50)
          << r[0] << "," << r[1] << " " << r[2] << "," << r[3];
    if (!shot.anyOf.empty()) {
      EXPECT_TRUE(std::any_of(shot.anyOf.begin(), shot.anyOf.end(), [&](const auto& r) {
        return Content(picture, r[0], r[1], r[2], r[3]) > (r[2] - r[0]) * (r[3] - r[1]) / 50;
      })) << "none of its parts under the logo";
    }
    EXPECT_GT(picture.BrightPixels(0, 0, 1280, 720), shot.brightText);
  }
  // From the fly-in to the result camera's first second, no frame of the race is one flat colour.
  const int64_t directing = FrameOf(transcript, "race: state 1");
  ASSERT_GE(directing, 0);
  int64_t flattest = -1;
  double flattestShare = 0.0;
  for (int64_t frame = (directing / kShotEvery + 1) * kShotEvery; frame <= result + 60; frame += kShotEvery) {
    const fs::path file = shots / fmt::format("frame-{:06d}.png", frame);
    if (!fs::exists(file)) continue;
    const double share = FlatShare(e2e_test::LoadPicture(file));
    if (share > flattestShare) {
      flattestShare = share;
      flattest = frame;
    }
  }
  EXPECT_LT(flattestShare, 0.85) << "race frame " << flattest << " is one colour";

#ifdef GALLOP_DOCS_DIR
  // The README's picture of a race, refreshed on request only: a test run leaves the source tree alone.
  if (const char* update = std::getenv("GALLOP_UPDATE_DOCS"); update != nullptr && std::string(update) == "1")
    fs::copy_file(keep / "mid-race.png", fs::path(GALLOP_DOCS_DIR) / "round-race.png",
                  fs::copy_options::overwrite_existing);
#endif
}

}  // namespace
