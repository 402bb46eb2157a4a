#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Guid.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

void WriteJson(const fs::path& file, const json& value) {
  std::ofstream(file) << value.dump(2);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // Pixels of the band that are near white: the texts are white on dark panels.
  int BrightPixels(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
      }
    }
    return count;
  }
};

Picture Load(const fs::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (data != nullptr) {
    picture.rgba.assign(data, data + picture.width * picture.height * 4);
    stbi_image_free(data);
  }
  return picture;
}

// A saved guest sign-in whose account has agreed to the terms and has a nickname: the title goes
// straight through the logon to its touch screen and waits there for a tap.
TEST(EndToEnd, TheWindowedClientReachesTheTouchScreenWithLegibleTitleTexts) {
  if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  window_test::XvfbServer xvfb;
  std::string error;
  ASSERT_TRUE(xvfb.Start(error)) << error;

  TempFolder root("e2e");
  const fs::path resources = root.Path() / "resources";
  const fs::path data = root.Path() / "data";
  const fs::path shots = root.Path() / "shots";
  fs::copy(GALLOP_RESOURCE_DIR, resources, fs::copy_options::recursive);
  fs::create_directories(data);

  const json serverData = ReadJson(resources / "ServerDataAsset.asset.json");
  DevServerSettings settings;
  settings.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  DevServer server(settings);
  ASSERT_TRUE(server.Start(error)) << error;
  server.SeedAccount("e2e-rider", PlatformType::Guest, "Rider", 5000, 10, true);
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;

  json game = serverData;
  game["fields"]["Port"] = server.Port();
  WriteJson(resources / "ServerDataAsset.asset.json", game);
  json bundles = ReadJson(resources / "AssetBundleDataAsset.asset.json");
  bundles["fields"]["URL"] = "http://127.0.0.1:" + std::to_string(http.Port()) + "/bundles";
  WriteJson(resources / "AssetBundleDataAsset.asset.json", bundles);
  {
    platform::Preferences saved(data / "preferences.json");
    saved.SetString("id", "e2e-rider");
    saved.SetInt("platform", 0);
  }

  const std::string resourceEnv = "GALLOP_RESOURCE_DIR=" + resources.string();
  const std::string dataEnv = "GALLOP_PERSISTENT_DIR=" + data.string();
  const std::string displayEnv = "DISPLAY=" + xvfb.Display();
  std::vector<std::string> envStrings = {resourceEnv, dataEnv, displayEnv, "LIBGL_ALWAYS_SOFTWARE=1",
                                         "SDL_AUDIODRIVER=dummy",
                                         // Mesa and X11 keep memory for the life of the process.
                                         "ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("GALLOP_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
        entry.rfind("ASAN_OPTIONS=", 0) != 0)
      envStrings.push_back(entry);
  }
  std::vector<char*> env;
  for (std::string& entry : envStrings) env.push_back(entry.data());
  env.push_back(nullptr);
  std::vector<std::string> argStrings = {
      GALLOP_CLIENT, "--frames", "360", "--screenshot-every", "360", "--screenshot-dir", shots.string()};
  std::vector<char*> args;
  for (std::string& arg : argStrings) args.push_back(arg.data());
  args.push_back(nullptr);

  pid_t client = -1;
  ASSERT_EQ(posix_spawn(&client, GALLOP_CLIENT, nullptr, nullptr, args.data(), env.data()), 0);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(client, &status, WNOHANG) == 0) {
    server.Pump(std::chrono::milliseconds(5));
    if (std::chrono::steady_clock::now() > deadline) {
      kill(client, SIGKILL);
      waitpid(client, &status, 0);
      FAIL() << "the client did not stop within 60 s";
    }
  }
  http.Stop();
  server.Stop();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "client exit status " << status;

  const Picture picture = Load(shots / "frame-000360.png");
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // "Gallop" above the middle and "Touch to start" below it; nothing bright at the top edge.
  EXPECT_GT(picture.BrightPixels(440, 100, 840, 220), 500);
  EXPECT_GT(picture.BrightPixels(340, 530, 940, 590), 200);
  EXPECT_EQ(picture.BrightPixels(0, 0, 1280, 60), 0);
}

}  // namespace
