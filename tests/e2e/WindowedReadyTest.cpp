#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/tables/LocalizationData.h"
#include "core/tables/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/window/Window.h"
#include "race/RaceManager.h"
#include "race/RacePageParts.h"
#include "race/RacePageSubscriber.h"
#include "race/RaceStates.h"
#include "ready/PaddockSubscriber.h"
#include "ready/ReadyManager.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const {
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return &rgba[pixel * 4];
  }
};

Shot Load(const fs::path& file) {
  return LoadPngPixels<Shot>(file);
}

struct Box {
  const char* name;
  int left, top, right, bottom;
};

// The bounds of a button's caption pixels, white or of `colour` (a 4 px rim left out, where the button's
// own edge is); empty (bottom <= top) when there are none.
Box Caption(const Shot& shot, const Box& button, const unsigned char* colour = nullptr) {
  const auto isText = [&](const unsigned char* p) {
    if (colour == nullptr) return std::min({p[0], p[1], p[2]}) > 200;
    return std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) < 30;
  };
  Box text{button.name, button.right, button.bottom, button.left, button.top};
  for (int y = button.top + 4; y < button.bottom - 4; ++y)
    for (int x = button.left + 2; x < button.right - 2; ++x) {
      const unsigned char* p = shot.At(x, y);
      if (!isText(p)) continue;
      text.left = std::min(text.left, x);
      text.right = std::max(text.right, x + 1);
      text.top = std::min(text.top, y);
      text.bottom = std::max(text.bottom, y + 1);
    }
  return text;
}

// Each box holds its caption on one line (no taller than `lineHeight`, inside the box), at least
// `margin` px clear of its left and right edges.
void ExpectOneLine(const Shot& shot, std::initializer_list<Box> boxes, int lineHeight, int margin,
                   const unsigned char* colour = nullptr) {
  for (const Box& box : boxes) {
    const Box text = Caption(shot, box, colour);
    EXPECT_GT(text.bottom, text.top) << box.name << ": no caption";
    EXPECT_LE(text.bottom - text.top, lineHeight) << box.name << ": the caption wraps";
    // A caption that wraps past its box touches the rim of what Caption reads.
    EXPECT_GT(text.top, box.top + 4) << box.name << ": the caption spills out of its box";
    EXPECT_LT(text.bottom, box.bottom - 4) << box.name << ": the caption spills out of its box";
    EXPECT_GE(text.left - box.left, margin) << box.name << ": the caption reaches the edge";
    EXPECT_GE(box.right - text.right, margin) << box.name << ": the caption reaches the edge";
  }
}

// The muted grey of headings and captions (the look kit's).
constexpr unsigned char kMuted[] = {0xA9, 0xB4, 0xC2};

// A shot of one colour, as the empty render texture shows.
Shot Uniform(const Shot& like, const unsigned char* colour) {
  Shot shot = like;
  for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) std::copy(colour, colour + 4, &shot.rgba[i]);
  return shot;
}

// Pixels of the box (x, y from the top left) that differ between two shots.
int Differing(const Shot& a, const Shot& b, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = a.At(x, y);
      const unsigned char* q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++count;
    }
  }
  return count;
}

// The paddock and the race scenes in a real window under Xvfb, in each of the three languages, with
// screenshots kept in the build folder for a person to look at.
class WindowedReady : public SceneFixture, public ::testing::WithParamInterface<eLanguage> {
 protected:
  void SetUp() override {
    if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    window_test::UseSoftwareRendering();
    std::string error;
    ASSERT_TRUE(xvfb_.Start(error)) << error;
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // Pictures and fonts keep their pixels for the renderer, as in the windowed game.
    platform::window::InstallWindowAssetBindings();
    platform::window::WindowConfig config;
    config.vsync = false;
    config.audio = false;
    auto opened = platform::window::WindowHost::Open(Engine(), config);
    ASSERT_TRUE(opened) << opened.Error();
    host_ = std::move(*opened);
    fs::create_directories(shots_);
  }
  void TearDown() override { host_.reset(); }

  fs::path Screenshot(const std::string& name) {
    fs::path file = shots_ / (name + "-" + Language() + ".png");
    host_->RequestScreenshot(file);
    Frame();
    return file;
  }
  static std::string Language() {
    switch (GetParam()) {
      case eLanguage::Vietnamese:
        return "vi";
      case eLanguage::Thai:
        return "th";
      default:
        return "en";
    }
  }

  window_test::XvfbServer xvfb_;
  std::unique_ptr<platform::window::WindowHost> host_;
  const fs::path shots_ = fs::path(GALLOP_SHOT_DIR);
};

TEST_P(WindowedReady, PaddockShowsTheWalkingHorseAndTheBettingPageItsTickets) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  LocalizationManager::Instance()->SetLanguage(GetParam());
  ASSERT_NO_FATAL_FAILURE(EnterStadium(1));
  RunFor(1.0);

  // The horse in its picture: what the paddock camera draws differs from its empty picture.
  auto* paddock = FindComponent<PaddockSubscriber>();
  ASSERT_NE(paddock, nullptr);
  ASSERT_NE(paddock->Horse(), nullptr);
  const Shot withHorse = Load(Screenshot("paddock"));
  ASSERT_EQ(withHorse.width, 1280);
  // The picture spans x 548..1248, y 96..500 from the top left; its corner shows the camera's empty
  // background, and the horse is what differs from it.
  const Shot background = Uniform(withHorse, withHorse.At(550, 98));
  EXPECT_GT(Differing(withHorse, background, 548, 96, 1248, 500), 20000);
  // Behind the horse, a paddock rather than one flat colour: sky, grass and the sand ring each take a
  // good share of the picture.
  int sky = 0, grass = 0, sand = 0;
  for (int y = 96; y < 500; ++y) {
    for (int x = 548; x < 1248; ++x) {
      const int r = withHorse.At(x, y)[0], g = withHorse.At(x, y)[1], b = withHorse.At(x, y)[2];
      // By hue, so that a chestnut coat is not sand nor the sky's haze below the horizon grass.
      sky += b > 150 && b > r + 20 ? 1 : 0;
      grass += g * 10 > r * 14 && b * 100 < g * 65 ? 1 : 0;
      sand += r > 120 && g * 10 > r * 7 && b * 10 < g * 8 && r > g + 10 ? 1 : 0;
    }
  }
  const int area = 700 * 404;
  EXPECT_GT(sky, area / 20) << "no sky";
  EXPECT_GT(grass, area / 20) << "no grass";
  EXPECT_GT(sand, area / 20) << "no sand ring";

  // The top bar's tabs and page buttons hold their captions on one line, clear of their edges.
  ExpectOneLine(withHorse,
                {Box{"Paddock", 96, 8, 248, 64}, Box{"Betting", 256, 8, 408, 64},
                 Box{"Horses", 560, 12, 708, 60}, Box{"Odds", 716, 12, 864, 60}},
                28, 8);

  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/BettingTab"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Runners/Lane03/WinButton"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Runners/Lane05/ShowButton"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Pickers/Quinella/Toggles/Quin07"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Pickers/Quinella/Toggles/Quin03"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Pickers/Quinella/Add"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Pickers/Exacta/First/First07"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Pickers/Exacta/Second/Second02"));
  RunFor(0.2);
  const Shot betting = Load(Screenshot("betting"));
  EXPECT_EQ(betting.width, 1280);

  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  RunFor(1.5);
  const Shot odds = Load(Screenshot("odds"));
  // The board's title, its column headings and its Quinella / Exacta switch.
  ExpectOneLine(odds, {Box{"Quinella tab", 964, 80, 1096, 128}, Box{"Exacta tab", 1104, 80, 1236, 128}}, 28,
                8);
  ExpectOneLine(odds, {Box{"Win heading", 68, 102, 144, 140}, Box{"Show heading", 154, 102, 230, 140}}, 24, 2,
                kMuted);
  ExpectOneLine(odds, {Box{"Odds title", 44, 74, 344, 118}}, 34, 0);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingStatusPage/Content/Close"));
  RunFor(1.5);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/HorseListButton"));
  RunFor(1.5);
  const Shot horses = Load(Screenshot("horses"));
  // The list's headings, and each runner's running style in its column.
  ExpectOneLine(horses,
                {Box{"Name heading", 178, 114, 398, 154}, Box{"Weight heading", 402, 114, 492, 154},
                 Box{"Win heading", 886, 114, 986, 154}, Box{"Quinella heading", 990, 114, 1090, 154},
                 Box{"Show heading", 1094, 114, 1194, 154}},
                26, 4, kMuted);
  const int runners = GameDataManager::Instance()->CurrentStadiumData().EntrantListCount();
  for (int row = 0; row < runners; ++row) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    ExpectOneLine(horses, {Box{"Running style", 496, 152 + 42 * row, 626, 192 + 42 * row}}, 30, 4);
  }
}

TEST_P(WindowedReady, TheResultHoldsItsCaptionsOnOneLine) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  LocalizationManager::Instance()->SetLanguage(GetParam());
  const auto inState = [&](RaceStateEnum state) {
    const RaceManager* manager = FindComponent<RaceManager>();
    return manager != nullptr && manager->RaceStateIndex() == static_cast<int32_t>(state);
  };
  // The stretches no shot is taken of play at ten times the speed: the software renderer draws a tenth
  // of their frames.
  platform::Time& clock = Engine().Clock();
  ASSERT_TRUE(clock.SetTimeScale(10.0f));
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  ASSERT_TRUE(RunUntil([&] { return inState(RaceStateEnum::StartRace); }, std::chrono::seconds(120)));
  ASSERT_TRUE(clock.SetTimeScale(1.0f));
  RunFor(3.0);
  Screenshot("race");
  // The race page's word in the player's language: the running style in the brief of the first icon.
  auto* page = FindComponent<RacePageSubscriber>();
  ASSERT_NE(page, nullptr);
  page->_horseBriefSub->OnShowInfomation(0, &page->_horseIconSubs[0]->GetTransform());
  RunFor(0.3);
  const Shot brief = Load(Screenshot("race-brief"));
  ExpectOneLine(brief, {Box{"Running style", 446, 116, 680, 152}}, 28, 4, kMuted);

  ASSERT_TRUE(clock.SetTimeScale(10.0f));
  ASSERT_TRUE(RunUntil([&] { return inState(RaceStateEnum::ResultRace); }, std::chrono::seconds(240)));
  ASSERT_TRUE(clock.SetTimeScale(1.0f));
  RunFor(3.0);
  const Shot result = Load(Screenshot("result"));
  // The title, and the bet types' names at the start of their rows (the longest words of the popup).
  ExpectOneLine(result, {Box{"Result title", 340, 44, 940, 120}}, 56, 8);
  ExpectOneLine(result, {Box{"Quinella", 230, 460, 450, 500}, Box{"Exacta", 230, 504, 450, 544}}, 32, 0);
}

// The two refusals the paddock words on its own: a race it cannot show, and a stadium without the
// table row its bets are checked against.
TEST_P(WindowedReady, RefusalBoxesSayWhatWasRefused) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  LocalizationManager::Instance()->SetLanguage(GetParam());
  ASSERT_NO_FATAL_FAILURE(EnterStadium(1));
  const std::string box = "Canvas/ErrorBoxRoot/ErrorMsgBox";
  const LocalizationManager& texts = *LocalizationManager::Instance();

  Stadium unknown;
  unknown.stadiumNo_ = 99;
  unknown.trackNo_ = 1;
  for (int16_t lane = 1; lane <= 8; ++lane)
    unknown.entrants_.push_back(Entrant{lane, lane, lane, {}, {}, {}, {}});
  GameDataManager::Instance()->SetStadiumData(unknown);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/BettingTab"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BettingPage/Runners/Lane01/WinButton"));
  ASSERT_TRUE(IsActive(box));
  EXPECT_EQ(TextAt(box + "/Panel/Message"),
            texts.ErrorText(static_cast<int32_t>(ErrorCode::BET_LIMITS_MISSING)));
  RunFor(0.3);
  Screenshot("no-bet-limits");
  ASSERT_NO_FATAL_FAILURE(Tap(box + "/Panel/Ok"));

  // The stadium has not raced: its empty replay is refused.
  FindComponent<ReadyManager>()->OnRequestReplay();
  ASSERT_TRUE(RunUntil([&] { return IsActive(box); }));
  EXPECT_EQ(TextAt(box + "/Panel/Message"), texts.ErrorText(static_cast<int32_t>(ErrorCode::REPLAY_REFUSED)));
  RunFor(0.3);
  Screenshot("replay-refused");
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowedReady,
                         ::testing::Values(eLanguage::English, eLanguage::Vietnamese, eLanguage::Thai));

}  // namespace
