// The race scene in a real window from a devserver replay: the start directing, the start and the field
// on either side of a camera trigger. The shots stay in GALLOP_SHOT_DIR to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/tables/LocalizationManager.h"
#include "platform/ui/Ui.h"
#include "platform/window/PixelAssets.h"
#include "platform/window/WindowHost.h"
#include "race/RaceManager.h"
#include "race/RacePageParts.h"
#include "race/RacePageSubscriber.h"
#include "race/RaceStates.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;
using window_test::XvfbServer;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const {
    // Rows run from the top and hold four bytes per pixel. Nothing checks the range, so callers
    // keep their boxes inside the picture.
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return &rgba[pixel * 4];
  }
  // Pixels where green leads red and blue: turf, grass, infield.
  int Green() const {
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = At(x, y);
        // The margins are strict and unequal, as grass leans towards blue less than towards red
        // here: 100, 121, 110 counts, but 100, 120, 110 does not.
        if (p[1] > p[0] + 20 && p[1] > p[2] + 10) ++count;
      }
    return count;
  }
  int Bright(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const unsigned char* p = At(x, y);
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
      }
    return count;
  }
  // Near-black pixels with a blue cast: the gate boards' navy figures (shadowed metal is lighter).
  int Figures(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const unsigned char* p = At(x, y);
        // The brightest channel must stay below 32, and blue must exceed red. A dark navy of 10,
        // 14, 28 counts; a neutral black of 10, 10, 10 has no cast and does not.
        if (std::max({p[0], p[1], p[2]}) < 32 && p[2] > p[0]) ++count;
      }
    return count;
  }
};

Picture Load(const fs::path& file) {
  return LoadPngPixels<Picture>(file);
}

int Differing(const Picture& a, const Picture& b) {
  int count = 0;
  // Compares pixel by pixel up to the end of the shorter picture, without alpha. The three
  // differences are added, and a sum of 40 still counts as the same.
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        40)
      ++count;
  return count;
}

// Gives each test its own X server, game server, window and signed-in player, so a race in one
// test leaves no window or display to the next.
class RaceShotTest : public SceneFixture {
 protected:
  void SetUp() override {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    window_test::UseSoftwareRendering();
    std::string error;
    ASSERT_TRUE(xvfb_.Start(error)) << error;
    fs::create_directories(kShots);
    // A fatal failure inside StartServer returns from that function alone; the wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // Pictures keep their pixels for the window to draw (the headless default keeps sizes only).
    platform::window::InstallWindowAssetBindings();
    platform::window::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    config.audio = false;
    auto opened = platform::window::WindowHost::Open(Engine(), config);
    ASSERT_TRUE(opened) << opened.Error();
    host_ = std::move(*opened);
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }
  void TearDown() override {
    // The window closes here, ahead of the display: xvfb_ is a member and goes later. After a skip
    // there is no window and this does nothing.
    host_.reset();
    platform::ui::Screen::SetSize(platform::ui::Screen::kDefaultWidth, platform::ui::Screen::kDefaultHeight);
  }
  bool Until(const std::function<bool()>& done) {
    return RunUntil(
        [&] {
          // Window events are handled before each check, so waiting on a state also keeps the
          // window served. Callers assert the result, since false means the time ran out.
          host_->PumpEvents();
          return done();
        },
        std::chrono::seconds(240));
  }
  void Seconds(double seconds) {
    // Measured on the engine's clock and not on wall time, so slow software rendering doesn't
    // shorten the stretch of race that passes. It may overrun by part of a frame.
    const double end = Engine().Clock().FrameTime() + seconds;
    Until([&] { return Engine().Clock().FrameTime() >= end; });
  }
  Picture Shot(const std::string& name) {
    const fs::path file = kShots / (name + ".png");
    // The picture is taken by the frame run below and read back straight after, so each shot moves
    // the race on by a frame.
    host_->RequestScreenshot(file);
    host_->PumpEvents();
    Frame();
    return Load(file);
  }
  // Looked up on each call, so a test that starts a second race must ask again and not keep the
  // old pointer.
  RaceManager* Manager() const { return FindComponent<RaceManager>(); }

  inline static const fs::path kShots = GALLOP_SHOT_DIR;
  XvfbServer xvfb_;
  std::unique_ptr<platform::window::WindowHost> host_;
};

TEST_F(RaceShotTest, TheRaceIsFilmedFromTheGateToTheRunIn) {
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  RaceManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  auto inState = [&](RaceStateEnum state) {
    // At or past the state, not equal to it: a state that begins and ends between two checks still
    // satisfies the wait. This relies on the enum's values following the order of the race.
    return manager->RaceStateIndex() >= static_cast<int32_t>(state);
  };
  ASSERT_TRUE(Until([&] { return inState(RaceStateEnum::StartDirecting); }));
  Seconds(1.5);
  const Picture directing = Shot("race-start-directing");
  ASSERT_EQ(directing.width, 1280);
  // A tenth of the window, 92160 pixels.
  EXPECT_GT(directing.Green(), 1280 * 720 / 10) << "the course is in view";

  ASSERT_TRUE(Until([&] { return inState(RaceStateEnum::StartWaiting); }));
  // The count-down looks at the gate from behind; stalls 9 to 12 stand empty, their boards in clear view.
  const Picture gate = Shot("race-gate");
  // The box is in pixels of the 1280 by 720 window and has to move if that size or the gate camera
  // changes. It holds 230 * 35 = 8050 pixels, of which the figures need fewer than 2 %.
  EXPECT_GT(gate.Figures(760, 375, 990, 410), 150) << "the empty stalls' boards carry their numbers";

  ASSERT_TRUE(Until([&] { return inState(RaceStateEnum::StartRace); }));
  Seconds(2.0);
  const Picture start = Shot("race-start");
  EXPECT_GT(start.Bright(0, 0, 1280, 100), 200) << "the rank bar shows";

  RaceCameraManager& cameras = manager->CameraManager();
  std::vector<Picture> shots;
  for (int32_t camera : {2, 3, 5, 8}) {
    // Leaving the race ends the wait too, so a camera that is never reached doesn't use up the
    // full time limit; the picture checks below then decide.
    ASSERT_TRUE(Until([&] { return cameras.StateIndex() >= camera || manager->IsLeaving(); }));
    Seconds(0.8);
    shots.push_back(Shot("race-camera-" + std::to_string(camera)));
    EXPECT_GT(shots.back().Green(), 1280 * 720 / 20);
  }
  // Compares neighbours: cameras 2 with 3, 3 with 5, and 5 with 8. The number in the message is
  // the index of the later shot, not a camera.
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_GT(Differing(shots[i - 1], shots[i]), 1280 * 720 / 10) << "a cut at the trigger box " << i;
}

// The brief opened from the first icon shows the horse's grade badge; a marker's luck halo swells.
TEST_F(RaceShotTest, TheBriefShowsItsGradeBadgeAndTheLuckHaloPulses) {
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  RaceManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(
      Until([&] { return manager->RaceStateIndex() >= static_cast<int32_t>(RaceStateEnum::StartRace); }));
  Seconds(2.0);
  auto* page = FindComponent<RacePageSubscriber>();
  ASSERT_NE(page, nullptr);
  HorseBriefSubscriber& brief = *page->_horseBriefSub;
  brief.OnShowInfomation(0, &page->_horseIconSubs[0]->GetTransform());
  ASSERT_TRUE(brief.GetGameObject().ActiveInHierarchy());
  EXPECT_NE(brief._gradeImage->Sprite(), nullptr);
  // These two pictures are for looking at and their pixels are not checked. They lie 0.15 s apart,
  // so the halo can be seen at two sizes.
  for (const char* name : {"race-brief", "race-brief-halo"}) {
    for (auto& marker : page->_horseMarkerSubs) marker->SetBuff(true, true);
    Shot(name);
    Seconds(0.15);
  }
  // Ends up as the first active marker, because the null test blocks later ones. It stays null if
  // none is active, which the assertion catches before the halo is read.
  RaceHorseMarkerSubscriber* shown = nullptr;
  for (auto& marker : page->_horseMarkerSubs)
    if (shown == nullptr && marker->GetGameObject().ActiveInHierarchy()) shown = marker.Get();
  ASSERT_NE(shown, nullptr);
  const platform::Transform& halo = shown->_buffImage->GetTransform();
  // Both bounds start at the present scale, so the final check holds only if the scale changed
  // within the twelve frames. A constant 1.0 leaves them equal and fails.
  float least = halo.LocalScale();
  float most = least;
  for (int frame = 0; frame < 12; ++frame) {
    shown->SetBuff(true, true);
    Frame();
    least = std::min(least, halo.LocalScale());
    most = std::max(most, halo.LocalScale());
  }
  EXPECT_GT(most, least) << "the halo moves";
}

// The page's texts in Vietnamese and Thai, with paying tickets on every lane.
TEST_F(RaceShotTest, ThePageReadsInEveryLanguage) {
  for (const auto& [language, name] :
       {std::pair{eLanguage::Vietnamese, "vi"}, std::pair{eLanguage::Thai, "th"}}) {
    LocalizationManager::Instance()->SetLanguage(language);
    ASSERT_NO_FATAL_FAILURE(StartRace(1));
    RepalyBettingData bets;
    // Lanes count from 1. Backing all twelve means some tickets pay whichever horses finish in
    // front, so the test needn't know the result.
    for (int16_t lane = 1; lane <= 12; ++lane) {
      bets.goldWin_.Set(lane, 1000);
      // The gold given with the odds repeats the stake set on the line above; keep the two equal.
      bets.winPayoutRatio_.Set(lane, GoldOdds(1000, 4.5f));
      bets.goldShow_.Set(lane, 500);
      bets.showsPayoutRatio_.Set(lane, GoldOdds(500, 1.8f));
    }
    bets.goldExacta_.Set(LanePair(1, 2), 200);
    // Handed over before the wait, so the bets are in place by the time the race is under way.
    GameDataManager::Instance()->SetUserRaceBettingDataList(bets);
    RaceManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(
        Until([&] { return manager->RaceStateIndex() >= static_cast<int32_t>(RaceStateEnum::StartRace); }));
    Seconds(4.0);
    const Picture page = Shot(std::string("race-page-") + name);
    // The box is 420 by 276 pixels at the lower left, and over 40 near-white ones are enough. This
    // shows that text is there, not that it is in the right language.
    EXPECT_GT(page.Bright(24, 420, 444, 696), 40) << "the paying tickets show";
    manager->MoveLobbyScene();
    // The next language starts another race, so the lobby must be back first; otherwise StartRace
    // would be called with the old race scene still up.
    ASSERT_TRUE(Until([&] { return ActiveSceneName() == "Lobby"; }));
  }
}

}  // namespace
