#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "platform/storage/Preferences.h"
#include "tests/e2e/ClientRun.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e_test::Picture;

constexpr unsigned char kBackground[3] = {0x17, 0x23, 0x2f};
constexpr unsigned char kPanel[3] = {0x1f, 0x2b, 0x3b};
// The stadium cards: 384 wide, 24 apart, from x 40; their texts 16 in from the card's left.
constexpr int kCardLeft = 40;
constexpr int kCardStep = 408;

// The set-up pop-up's language list: three items 52 high below the dropdown.
constexpr int kListLeft = 660;
constexpr int kListRight = 960;
constexpr int kListTop = 424;
constexpr int kItemHeight = 52;

// Pixels of the look kit's confirm green.
int GreenPixels(const Picture& picture, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[1] > p[0] + 40 && p[1] > p[2] + 20) ++count;
    }
  }
  return count;
}

// The main page: the first stadium's sky at the top of its picture.
bool ShowsMainPage(const Picture& picture) {
  int sky = 0;
  for (int y = 130; y < 170; ++y) {
    for (int x = 100; x < 360; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[2] > 150 && p[2] > p[0] + 40) ++sky;
    }
  }
  return sky > 5000;
}

// The mail page: the red delete button at the top of the list (dimmed while nothing is ticked).
bool ShowsMailPage(const Picture& picture) {
  int red = 0;
  for (int y = 130; y < 165; ++y) {
    for (int x = 480; x < 640; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[0] > p[1] + 25 && p[0] > p[2] + 10) ++red;
    }
  }
  return red > 2000;
}

class WindowedLobbyTest : public ::testing::TestWithParam<int> {};

// The built-in player signs in with a saved account, looks at the mail page, goes back to the main page,
// opens the set-up pop-up's language list and enters a stadium that takes bets; the screenshots of both
// pages and of the open list hold their texts where they belong and nothing between.
TEST_P(WindowedLobbyTest, TheMainAndMailPagesAndTheLanguageListHoldLegibleTexts) {
  if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  window_test::XvfbServer xvfb;
  std::string error;
  ASSERT_TRUE(xvfb.Start(error)) << error;

  TempFolder root("e2e-lobby");
  const fs::path resources = root.Path() / "resources";
  const fs::path data = root.Path() / "data";
  const fs::path shots = root.Path() / "shots";
  fs::create_directories(data);

  DevServerSettings settings = e2e_test::BuiltInServerSettings();
  settings.stages.idleSeconds = 1.0;
  settings.stages.bettingSeconds = 600.0;
  DevServer server(settings);
  ASSERT_TRUE(server.Start(error)) << error;
  const int64_t userNo =
      server.SeedAccount("e2e-rider", PlatformType::Guest, "Rider", 125000, 340, true).userNo;
  ASSERT_TRUE(server.AddMail(userNo, "Weekend bonus", "Enjoy the weekend", Reward{1000, 0, 0}));
  ASSERT_TRUE(server.AddMail(userNo, "A gift from the stable", "Gems", Reward{0, 5, 0}));
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;
  e2e_test::PointResourcesAt(resources, server.Port(), http.Port());
  {
    platform::Preferences saved(data / "preferences.json");
    saved.SetString("id", "e2e-rider");
    saved.SetInt("platform", 0);
    saved.SetInt("Language", GetParam());
  }

  const fs::path transcript = root.Path() / "transcript.txt";
  ASSERT_NO_FATAL_FAILURE(
      e2e_test::RunClient({"--autoplay", "--frames", "1200", "--frame-stamps", "--screenshot-every", "15",
                           "--screenshot-dir", shots.string()},
                          resources, data, xvfb.Display(), server, std::chrono::seconds(90), transcript));
  http.Stop();
  server.Stop();
  std::stringstream said;
  said << std::ifstream(transcript).rdbuf();
  EXPECT_NE(said.str().find("lobby: main page, gold 125,000, dia 340"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("lobby: mail page, 3 mails"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("ready: the paddock scene"), std::string::npos) << said.str();

  // The last main page before the mail page, and the last picture of the mail page (its lines fill when
  // the mail list's reply arrives, which a slow run may not have seen in the first one).
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(shots)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::optional<Picture> main;
  std::optional<Picture> mail;
  for (const fs::path& file : files) {
    Picture picture = e2e_test::LoadPicture(file);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    if (ShowsMailPage(picture)) {
      mail = std::move(picture);
    } else if (mail) {
      break;
    } else if (ShowsMainPage(picture)) {
      main = std::move(picture);
    }
  }
  ASSERT_TRUE(main) << "no screenshot of the main page";
  ASSERT_TRUE(mail) << "no screenshot of the mail page";

  // Top bar: nickname, gold, the tab labels.
  EXPECT_GT(main->BrightPixels(112, 20, 260, 52), 40);
  EXPECT_GT(main->GoldPixels(320, 30, 428, 66), 40);
  EXPECT_GT(main->BrightPixels(568, 32, 1088, 64), 200);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("stadium " + std::to_string(k + 1));
    const int left = kCardLeft + kCardStep * k;
    EXPECT_GT(main->BrightPixels(left + 12, 336, left + 372, 376), 100);  // name
    EXPECT_GT(main->GoldPixels(left + 244, 384, left + 372, 416), 30);    // minimum stake
    EXPECT_GT(main->BrightPixels(left + 16, 432, left + 206, 472), 60);   // state chip
    EXPECT_GT(main->BrightPixels(left + 12, 516, left + 372, 572), 60);   // the enter button's label
  }
  // Between and below the cards there is nothing but the background.
  EXPECT_EQ(main->PixelsUnlike(kCardLeft + 384 + 2, 120, kCardLeft + kCardStep - 2, 580, kBackground, 12), 0);
  EXPECT_EQ(main->PixelsUnlike(0, 600, 780, 720, kBackground, 12), 0);

  // Mail page: the lines' titles and dates, the buttons' labels; the contents panel is empty until a
  // line is pressed.
  EXPECT_GT(mail->BrightPixels(156, 192, 560, 224), 60);
  EXPECT_GT(mail->BrightPixels(156, 276, 560, 308), 60);
  EXPECT_GT(mail->BrightPixels(88, 128, 300, 168), 40);
  EXPECT_GT(mail->BrightPixels(704, 616, 1232, 672), 100);
  EXPECT_EQ(mail->PixelsUnlike(720, 150, 1220, 500, kPanel, 10), 0);

  // The set-up pop-up's open language list, a shot taken while the player looks at it.
  const int64_t listed = e2e_test::FrameOf(said.str(), "lobby: language list, English, Vietnamese, Thai");
  ASSERT_GE(listed, 0) << said.str();
  const fs::path listShot = shots / fmt::format("frame-{:06d}.png", (listed + 30 + 14) / 15 * 15);
  ASSERT_TRUE(fs::exists(listShot)) << listShot;
  fs::create_directories(GALLOP_SCREENSHOT_DIR);
  fs::copy_file(listShot,
                fs::path(GALLOP_SCREENSHOT_DIR) / ("lobby-languages-" + std::to_string(GetParam()) + ".png"),
                fs::copy_options::overwrite_existing);
  const Picture list = e2e_test::LoadPicture(listShot);
  ASSERT_EQ(list.width, 1280);
  int names[3] = {};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const int top = kListTop + kItemHeight * i;
    // Light text on a dark item: some bright pixels where the name is, none at the item's far end.
    names[i] = list.BrightPixels(kListLeft + 12, top + 8, kListRight - 8, top + kItemHeight - 8);
    EXPECT_GT(names[i], 100);
    EXPECT_LT(names[i], (kListRight - kListLeft) * kItemHeight / 4);
    EXPECT_EQ(list.BrightPixels(kListRight - 60, top + 4, kListRight - 8, top + kItemHeight - 4), 0);
    // Only the language in use carries the green mark at its left edge.
    const int mark = GreenPixels(list, kListLeft + 2, top + 8, kListLeft + 16, top + kItemHeight - 8);
    if (i == GetParam() - 1) {
      EXPECT_GT(mark, 40);
    } else {
      EXPECT_EQ(mark, 0);
    }
  }
  // The three names in their order: "Vietnamese" is the longest, "Thai" the shortest.
  EXPECT_GT(names[1], names[0]);
  EXPECT_GT(names[0], names[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowedLobbyTest, ::testing::Values(1, 2, 3), [](const ::testing::TestParamInfo<int>& param) {
      return std::string(param.param == 1 ? "English" : param.param == 2 ? "Vietnamese" : "Thai");
    });

}  // namespace
