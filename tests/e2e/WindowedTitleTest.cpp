#include <gtest/gtest.h>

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
#include "tests/e2e/ClientRun.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e_test::Picture;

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
  fs::create_directories(data);

  const nlohmann::json serverData =
      e2e_test::ReadJson(fs::path(GALLOP_RESOURCE_DIR) / "ServerDataAsset.asset.json");
  DevServerSettings settings;
  settings.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  DevServer server(settings);
  ASSERT_TRUE(server.Start(error)) << error;
  server.SeedAccount("e2e-rider", PlatformType::Guest, "Rider", 5000, 10, true);
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;
  e2e_test::PointResourcesAt(resources, server.Port(), http.Port());
  {
    platform::Preferences saved(data / "preferences.json");
    saved.SetString("id", "e2e-rider");
    saved.SetInt("platform", 0);
  }

  ASSERT_NO_FATAL_FAILURE(e2e_test::RunClient(
      {"--frames", "360", "--screenshot-every", "360", "--screenshot-dir", shots.string()}, resources, data,
      xvfb.Display(), server, std::chrono::seconds(60)));
  http.Stop();
  server.Stop();

  const Picture picture = e2e_test::LoadPicture(shots / "frame-000360.png");
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // "Gallop" above the middle and "Touch to start" below it; nothing bright at the top edge.
  EXPECT_GT(picture.BrightPixels(440, 100, 840, 220), 500);
  EXPECT_GT(picture.BrightPixels(340, 530, 940, 590), 200);
  EXPECT_EQ(picture.BrightPixels(0, 0, 1280, 60), 0);
}

}  // namespace
