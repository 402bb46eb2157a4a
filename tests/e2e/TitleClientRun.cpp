/*
 * Runs the real client as a child process against servers living in the test process and turns its
 * last frame into pixels that tests can measure. RunClient brings up the display, then the game
 * server and bundle host, writes their ports and the saved preferences into private folders, and
 * spawns the client once all of that is in place. The game server is pumped from the same loop
 * that waits for the client to exit, so both share one thread. Failures come back as text in the
 * result's error, and the pixel helpers then work on the picture of a successful run.
 */
#include "tests/e2e/TitleClientRun.h"

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "platform/storage/Preferences.h"
#include "tests/e2e/ClientRun.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempFolder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game server is seeded with this id, while the client signs in with the run's savedId, so a
// run meant to find the seeded account must save this same text.
constexpr const char* kAccountId = "e2e-rider";

// Binary mode keeps bundle bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Picks one byte out of a 0xRRGGBB colour: for 0x17232f, shift 16 gives 0x17, shift 8 gives 0x23
// and shift 0 gives 0x2f.
int Channel(unsigned colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFFu);
}

// The tolerance is inclusive and holds per channel, and alpha is ignored. With 0x1f2b3b and
// tolerance 14, red may run from 17 to 45, but one channel out of range rejects the pixel however
// close the others are.
bool PixelNear(const unsigned char* p, unsigned colour, int tolerance) {
  return std::abs(p[0] - Channel(colour, 16)) <= tolerance &&
         std::abs(p[1] - Channel(colour, 8)) <= tolerance && std::abs(p[2] - Channel(colour, 0)) <= tolerance;
}

// Serves the bundle folder like the devserver's host, but sends only the first half of one bundle and
// then holds the connection open until stopped: the client's download panel stays up mid-download.
class StallingBundleHost {
 public:
  StallingBundleHost(fs::path folder, std::string stalled)
      : folder_(std::move(folder)), stalled_(std::move(stalled)) {
    server_.Get(R"(/bundles/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string name = request.matches[1];
      if (name.find("..") != std::string::npos || !fs::is_regular_file(folder_ / name)) {
        response.status = 404;
        return;
      }
      // Shared ownership, because the content provider below runs after this handler has returned
      // and still reads the bytes.
      auto bytes = std::make_shared<std::string>(ReadBytes(folder_ / name));
      if (name != stalled_) {
        response.set_content(*bytes, "application/octet-stream");
        return;
      }
      const size_t half = bytes->size() / 2;
      // The full size is announced although half is sent, so the client keeps waiting for the
      // rest. For 1001 bytes, half is 500: writes are cut off at offset 500, and the next call
      // waits there.
      response.set_content_provider(
          bytes->size(), "application/octet-stream",
          [this, bytes, half](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset < half) {
              sink.write(bytes->data() + offset, std::min(length, half - offset));
              return true;
            }
            while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Returning false aborts the response, which frees the worker thread once the host is
            // released.
            return false;
          });
    });
  }
  ~StallingBundleHost() { Stop(); }

  bool Start() {
    // Binding happens before the thread starts, so the port is known to the caller as soon as
    // Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return true;
  }
  void Stop() {
    // Set before the join: a worker still waiting in the stalled response would otherwise keep the
    // listening thread from finishing. Calling Stop again does no harm to the join, since the
    // thread is no longer joinable, so the destructor may follow an explicit Stop.
    released_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int Port() const { return port_; }

 private:
  fs::path folder_;
  std::string stalled_;
  httplib::Server server_;
  std::thread thread_;
  // Atomic because the stopping thread writes it while a server worker polls it.
  std::atomic<bool> released_{false};
  int port_ = 0;
};

// Takes the text before the first comma of each non-empty row, in list order; a row without a
// comma is taken whole.
std::vector<std::string> BundleNames(const fs::path& list) {
  std::ifstream in(list);
  std::vector<std::string> names;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    names.push_back(line.substr(0, line.find(',')));
  }
  return names;
}

}  // namespace

const char* LanguageName(Language language) {
  switch (language) {
    case Language::English:
      return "english";
    case Language::Vietnamese:
      return "vietnamese";
    case Language::Thai:
      return "thai";
  }
  // Reached just by a value cast from outside the enumerators.
  return "unknown";
}

// Right and bottom are exclusive, and the area must lie inside the picture because At checks no
// bounds. The threshold itself is not ink: at 150, a brightest channel of 151 counts and 150 does
// not.
int Picture::Ink(int left, int top, int right, int bottom, int threshold) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = At(x, y);
      if (std::max({p[0], p[1], p[2]}) > threshold) ++count;
    }
  }
  return count;
}

int Picture::CountNear(int left, int top, int right, int bottom, unsigned colour, int tolerance) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (PixelNear(At(x, y), colour, tolerance)) ++count;
    }
  }
  return count;
}

bool Picture::Near(int x, int y, unsigned colour, int tolerance) const {
  return PixelNear(At(x, y), colour, tolerance);
}

// Gaps are not noticed: matches at columns 10 and 50 alone give {10, 50}. A row without a match
// gives {-1, -1}.
std::pair<int, int> Picture::Extent(int row, unsigned colour, int tolerance) const {
  int first = -1;
  int last = -1;
  for (int x = 0; x < width; ++x) {
    if (!PixelNear(At(x, row), colour, tolerance)) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

int Picture::MaxChannel(int left, int top, int right, int bottom) const {
  int most = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = At(x, y);
      most = std::max({most, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
    }
  }
  return most;
}

Picture LoadPicture(const fs::path& file) {
  return LoadPngPixels<Picture>(file);
}

// Compares ink against no ink with the default threshold of Ink, so a colour change that stays on
// one side of 150 is not counted. Both pictures must cover the area.
int InkDifference(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
  int different = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = a.At(x, y);
      const unsigned char* q = b.At(x, y);
      if ((std::max({p[0], p[1], p[2]}) > 150) != (std::max({q[0], q[1], q[2]}) > 150)) ++different;
    }
  }
  return different;
}

RunResult RunClient(const ClientRun& run, const std::string& name, const fs::path& screenshotDir) {
  RunResult result;
  window_test::XvfbServer xvfb;
  if (!xvfb.Start(result.error)) return result;

  TempFolder root("e2e");
  const fs::path resources = root.Path() / "resources";
  const fs::path data = root.Path() / "data";
  const fs::path shots = root.Path() / "shots";
  // A copy, since the ports of this run are written into the resources below.
  fs::copy(GALLOP_RESOURCE_DIR, resources, fs::copy_options::recursive);
  fs::create_directories(data);

  DevServer server(e2e_test::BuiltInServerSettings());
  if (!server.Start(result.error)) return result;
  server.SeedAccount(kAccountId, PlatformType::Guest, run.nickname, 5000, 10, run.termsAgreed);
  if (run.logonRefused) server.Script().Set("RequestLogon", ReplyRule{.error = 3});
  // Read while the server is still up, so that a run without a game server points the client at a
  // port where this server has stopped listening.
  uint16_t gamePort = server.Port();
  if (!run.gameServerUp) server.Stop();  // the port it had is closed now

  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  std::unique_ptr<StallingBundleHost> stalling;
  int bundlePort = 0;
  if (run.stallDownload) {
    const std::vector<std::string> names =
        BundleNames(fs::path(GALLOP_BUNDLE_DIR) / "AssetBundleVersion.csv");
    result.bundleCount = static_cast<int>(names.size());
    // The middle of the list, rounded down: 7 bundles stall at index 3, after three others. An
    // empty list makes at() below throw.
    result.stalledIndex = result.bundleCount / 2;
    stalling = std::make_unique<StallingBundleHost>(GALLOP_BUNDLE_DIR,
                                                    names.at(static_cast<size_t>(result.stalledIndex)));
    if (!stalling->Start()) {
      result.error = "the stalling bundle host did not start";
      return result;
    }
    bundlePort = stalling->Port();
  } else {
    if (!http.Start("127.0.0.1", 0, result.error)) return result;
    bundlePort = http.Port();
  }

  e2e_test::PointCopiedResourcesAt(resources, gamePort, static_cast<uint16_t>(bundlePort));
  {
    // The braces end this object's life before the client starts and opens the same folder.
    platform::Preferences saved(data / "preferences.json");
    saved.SetInt("Language", static_cast<int>(run.language));
    if (run.savedId) {
      saved.SetString("id", *run.savedId);
      saved.SetInt("platform", 0);
    }
  }

  std::vector<std::string> envStrings = e2e_test::ClientEnvironment(
      {"GALLOP_RESOURCE_DIR=" + resources.string(), "GALLOP_PERSISTENT_DIR=" + data.string(),
       "DISPLAY=" + xvfb.Display(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
       // Mesa and X11 keep memory for the life of the process.
       "ASAN_OPTIONS=detect_leaks=0"});
  const std::vector<char*> env = e2e_test::NullTerminated(envStrings);
  // One number serves as both run length and screenshot interval, so a 360-frame run takes its
  // picture at frame 360, the last.
  const std::string frames = std::to_string(run.frames);
  std::vector<std::string> argStrings = {
      GALLOP_CLIENT, "--frames", frames, "--screenshot-every", frames, "--screenshot-dir", shots.string()};
  const std::vector<char*> args = e2e_test::NullTerminated(argStrings);

  pid_t client = -1;
  if (posix_spawn(&client, GALLOP_CLIENT, nullptr, nullptr, args.data(), env.data()) != 0) {
    result.error = "cannot start the client";
    return result;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // WNOHANG returns 0 while the client runs. The loop has to keep pumping, or the client's
  // requests would go unanswered.
  while (waitpid(client, &status, WNOHANG) == 0) {
    if (run.gameServerUp) {
      server.Pump(std::chrono::milliseconds(5));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(client, SIGKILL);
      // Blocks until the killed child is reaped, so no zombie outlives the run.
      waitpid(client, &status, 0);
      result.error = "the client did not stop within 90 s";
      return result;
    }
  }
  if (stalling) stalling->Stop();
  http.Stop();
  server.Stop();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // This is the raw wait status, not the exit code: exit code 1 reads as 256, and death by
    // SIGKILL as 9.
    result.error = "client exit status " + std::to_string(status);
    return result;
  }
  char shotName[32];
  // Must match the client's own file naming: frame 360 becomes frame-000360.png.
  std::snprintf(shotName, sizeof shotName, "frame-%06lld.png", static_cast<long long>(run.frames));
  const fs::path shot = shots / shotName;
  result.picture = LoadPicture(shot);
  if (result.picture.width == 0) {
    result.error = "no screenshot " + shot.string();
    return result;
  }
  fs::create_directories(screenshotDir);
  // Keeps the picture outside the run's temporary folder; without overwrite_existing, a repeated
  // run would throw here.
  fs::copy_file(shot, screenshotDir / ("title-" + name + "-" + LanguageName(run.language) + ".png"),
                fs::copy_options::overwrite_existing);
  return result;
}

}  // namespace e2e
