/*
 * Runs the client program as child processes against a devserver that lives in the test's own
 * process, and checks how each one ends. A test first copies the resources and points them at its
 * ports, then starts the clients through RunClient or RunClients. One loop pumps the devserver and
 * polls the children in turn, because a blocking wait would leave the clients without a server.
 * Afterwards the test can inspect the transcripts by frame stamp and the screenshots by counting
 * pixels in a band.
 */
#include "tests/e2e/ClientRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/text/Guid.h"
#include "tests/support/PngPixels.h"

extern char** environ;

namespace e2e_test {

namespace fs = std::filesystem;

// The band is half-open, as in the other two counts: left 10 and right 12 cover columns 10 and 11.
// At does no bounds check, so the band must lie within the picture.
int Picture::BrightPixels(int left, int top, int right, int bottom) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = At(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
    }
  }
  return count;
}

int Picture::GoldPixels(int left, int top, int right, int bottom) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = At(x, y);
      // F2C14E is 242, 193, 78 and passes: 78 is below 120 and 242 is above 78 + 80. White fails
      // on its blue channel.
      if (p[0] > 180 && p[1] > 130 && p[2] < 120 && p[0] > p[2] + 80) ++count;
    }
  }
  return count;
}

int Picture::PixelsUnlike(int left, int top, int right, int bottom, const unsigned char (&rgb)[3],
                          int tolerance) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = At(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(p[c]) - static_cast<int>(rgb[c])) > tolerance) {
          ++count;
          // One differing channel is enough; stopping here counts the pixel once.
          break;
        }
      }
    }
  }
  return count;
}

Picture LoadPicture(const fs::path& file) {
  return LoadPngPixels<Picture>(file);
}

// For "@12 ready" the space is at index 3, so the two characters after the @ give 12. Lines
// without a stamp are skipped even if they hold the marker.
int64_t FrameOf(const std::string& transcript, const std::string& marker) {
  std::istringstream lines(transcript);
  std::string line;
  while (std::getline(lines, line))
    if (line.size() > 1 && line[0] == '@' && line.find(marker) != std::string::npos)
      return std::stoll(line.substr(1, line.find(' ') - 1));
  return -1;
}

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& file, const nlohmann::json& value) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(file) << value.dump(2);
}

DevServerSettings BuiltInServerSettings() {
  const nlohmann::json serverData = ReadJson(fs::path(GALLOP_RESOURCE_DIR) / "ServerDataAsset.asset.json");
  DevServerSettings settings;
  settings.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  return settings;
}

void PointResourcesAt(const fs::path& resources, uint16_t gamePort, uint16_t httpPort) {
  // Without an overwrite option the copy throws on a file that already exists; folders copied
  // earlier go straight to PointCopiedResourcesAt.
  fs::copy(GALLOP_RESOURCE_DIR, resources, fs::copy_options::recursive);
  PointCopiedResourcesAt(resources, gamePort, httpPort);
}

void PointCopiedResourcesAt(const fs::path& resources, uint16_t gamePort, uint16_t httpPort) {
  nlohmann::json game = ReadJson(resources / "ServerDataAsset.asset.json");
  game["fields"]["Port"] = gamePort;
  WriteJson(resources / "ServerDataAsset.asset.json", game);
  nlohmann::json bundles = ReadJson(resources / "AssetBundleDataAsset.asset.json");
  bundles["fields"]["URL"] = "http://127.0.0.1:" + std::to_string(httpPort) + "/bundles";
  WriteJson(resources / "AssetBundleDataAsset.asset.json", bundles);
}

void RunClient(const std::vector<std::string>& args, const fs::path& resources, const fs::path& data,
               const std::string& display, DevServer& server, std::chrono::seconds limit,
               const fs::path& transcript) {
  // The exit code and peak memory stay in this local list; a test that needs them calls
  // RunClients.
  std::vector<ClientSpec> clients = {ClientSpec{args, data, transcript}};
  RunClients(clients, resources, display, server, limit);
}

std::vector<std::string> ClientEnvironment(std::vector<std::string> own) {
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // A match at position 0 is a prefix test, so these names appear only as `own` sets them.
    if (entry.rfind("GALLOP_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
        entry.rfind("ASAN_OPTIONS=", 0) != 0)
      own.push_back(entry);
  }
  return own;
}

// The pointers lead into the strings' own buffers, so the list must be complete before this call
// and unchanged while they are in use.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& entry : strings) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

namespace {

pid_t SpawnClient(const ClientSpec& client, const fs::path& resources, const std::string& display) {
  const std::string resourceEnv = "GALLOP_RESOURCE_DIR=" + resources.string();
  const std::string dataEnv = "GALLOP_PERSISTENT_DIR=" + client.data.string();
  const std::string displayEnv = "DISPLAY=" + display;
  std::vector<std::string> envStrings =
      ClientEnvironment({resourceEnv, dataEnv, displayEnv, "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                         // Mesa and X11 keep memory for the life of the process.
                         "ASAN_OPTIONS=detect_leaks=0"});
  const std::vector<char*> env = NullTerminated(envStrings);
  std::vector<std::string> argStrings = {GALLOP_CLIENT};
  argStrings.insert(argStrings.end(), client.args.begin(), client.args.end());
  const std::vector<char*> argv = NullTerminated(argStrings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptor 1 is redirected, and an older transcript is emptied first.
  if (!client.transcript.empty())
    posix_spawn_file_actions_addopen(&actions, 1, client.transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, GALLOP_CLIENT, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number instead of setting errno; callers see any failure as -1.
  return spawned == 0 ? pid : -1;
}

}  // namespace

void RunClients(std::vector<ClientSpec>& clients, const fs::path& resources, const std::string& display,
                DevServer& server, std::chrono::seconds limit, const std::function<void()>& eachPump) {
  std::vector<pid_t> running;
  for (const ClientSpec& client : clients) {
    running.push_back(SpawnClient(client, resources, display));
    ASSERT_GT(running.back(), 0) << "cannot start " << GALLOP_CLIENT;
  }
  std::vector<int> statuses(clients.size(), 0);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::size_t left = clients.size();
  while (left > 0) {
    server.Pump(std::chrono::milliseconds(5));
    if (eachPump) eachPump();
    for (std::size_t i = 0; i < running.size(); ++i) {
      if (running[i] <= 0) continue;
      rusage usage{};
      // With WNOHANG, wait4 returns 0 while the child still runs. Once it has ended, the call
      // reaps it and reports that child's own usage.
      if (wait4(running[i], &statuses[i], WNOHANG, &usage) == 0) continue;
      clients[i].peakRssKb = usage.ru_maxrss;
      // Zero marks the child as reaped, so neither later polls nor the kill loop use a pid the
      // system may have given away.
      running[i] = 0;
      --left;
    }
    // The deadline is shared by all clients; if the last one ended in this very pass, the run
    // still counts.
    if (left > 0 && std::chrono::steady_clock::now() > deadline) {
      for (pid_t& pid : running) {
        if (pid <= 0) continue;
        kill(pid, SIGKILL);
        // Reaps the killed child so that no zombie remains. FAIL then returns, leaving every
        // exitCode unset, even for clients that had stopped.
        waitpid(pid, nullptr, 0);
      }
      FAIL() << "a client did not stop within " << limit.count() << " s";
    }
  }
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // A client ended by a signal has no exit status and gets -1. It fails the test even under
    // expectFailure, which asks for a normal exit with a nonzero code.
    const bool exited = WIFEXITED(statuses[i]);
    clients[i].exitCode = exited ? WEXITSTATUS(statuses[i]) : -1;
    if (clients[i].expectFailure)
      EXPECT_TRUE(exited && clients[i].exitCode != 0) << "client " << i << " exit status " << statuses[i];
    else
      EXPECT_TRUE(exited && clients[i].exitCode == 0) << "client " << i << " exit status " << statuses[i];
  }
}

}  // namespace e2e_test
