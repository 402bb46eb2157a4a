// Each title screen as the player sees it, in English, Vietnamese and Thai: the windowed client against
// the devserver under Xvfb, read back from its screenshots. The screenshots stay in
// build/e2e-screens/title-<screen>-<language>.png for a person to look at.
//
// Places are in screenshot pixels (x from the left, y from the top) of the 1280 x 720 title layout
// (content/builtin/Title.scene.json).

#include <gtest/gtest.h>

#include <array>

#include "tests/e2e/TitleClientRun.h"
#include "tests/platform/window/XvfbServer.h"

namespace e2e {
namespace {

constexpr unsigned kPanel = 0x1F2B3B;
constexpr unsigned kConfirm = 0x2E9150;
constexpr unsigned kCancel = 0x8F2C3B;
constexpr unsigned kNeutral = 0x4A5568;
constexpr unsigned kTrack = 0x4A5568;

// The logo's band; panels and boxes stay below it.
constexpr int kLogoTop = 70;
constexpr int kLogoBottom = 200;

struct Band {
  int left, top, right, bottom;
};

class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  }

  // The screen in each of the three languages.
  std::array<Picture, 3> Shoot(const std::string& name, ClientRun run) {
    std::array<Picture, 3> pictures;
    const std::array<Language, 3> languages = {Language::English, Language::Vietnamese, Language::Thai};
    for (size_t i = 0; i < languages.size(); ++i) {
      run.language = languages[i];
      RunResult result = RunClient(run, name, GALLOP_SCREENSHOT_DIR);
      EXPECT_EQ(result.error, "") << name << " in " << LanguageName(run.language);
      EXPECT_EQ(result.picture.width, 1280);
      EXPECT_EQ(result.picture.height, 720);
      if (result.picture.width != 1280 || result.picture.height != 720) {
        ADD_FAILURE() << "no usable screenshot";
        return pictures;
      }
      stalledIndex = result.stalledIndex;
      bundleCount = result.bundleCount;
      pictures[i] = std::move(result.picture);
    }
    return pictures;
  }

  // The band holds text in every language, and a different text in each (translated, not English
  // three times). Vietnamese may share a word with English (the error box's "OK").
  static void ExpectTranslated(const std::array<Picture, 3>& shots, const Band& band, const char* what,
                               bool vietnameseMaySameAsEnglish = false) {
    if (shots[0].width == 0) return;
    for (const Picture& shot : shots)
      EXPECT_GT(shot.Ink(band.left, band.top, band.right, band.bottom), 40) << what << ": no text";
    const int minimum = 30;
    if (!vietnameseMaySameAsEnglish) {
      EXPECT_GT(InkDifference(shots[0], shots[1], band.left, band.top, band.right, band.bottom), minimum)
          << what << ": Vietnamese shows the English text";
    }
    EXPECT_GT(InkDifference(shots[0], shots[2], band.left, band.top, band.right, band.bottom), minimum)
        << what << ": Thai shows the English text";
  }

  // Nothing drawn in the band: the background alone.
  static void ExpectEmpty(const Picture& shot, const Band& band, const char* what) {
    EXPECT_EQ(shot.Ink(band.left, band.top, band.right, band.bottom, 120), 0) << what;
  }

  int stalledIndex = -1;
  int bundleCount = 0;
};

TEST_F(TitleScreenTest, TouchScreenShowsTheLogoAndTheTranslatedPrompt) {
  ClientRun run;
  run.savedId = "e2e-rider";
  const auto shots = Shoot("touch", run);
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    EXPECT_GT(shot.Ink(440, kLogoTop, 840, kLogoBottom, 200), 500) << "the logo";
    ExpectEmpty(shot, {0, 0, 1280, 60}, "the top edge");
    ExpectEmpty(shot, {0, 230, 1280, 500}, "the middle, between logo and prompt");
    // The title's picture lies behind: the horse on the left, warm against the navy it is washed in.
    int warm = 0;
    for (int y = 420; y < 620; ++y)
      for (int x = 0; x < 400; ++x) warm += shot.At(x, y)[0] > shot.At(x, y)[2] + 8 ? 1 : 0;
    EXPECT_GT(warm, 3000) << "no picture behind the logo";
  }
  ExpectTranslated(shots, {240, 530, 1040, 590}, "Touch to start");
}

TEST_F(TitleScreenTest, SignInButtonsAreCentredAndTranslated) {
  const auto shots = Shoot("signin", ClientRun{});
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    // Three slate buttons, 360 px wide, centred on the screen; the fourth (web account) stays hidden.
    for (const int row : {362, 434, 506}) {
      const auto [left, right] = shot.Extent(row, kNeutral, 16);
      EXPECT_NEAR((left + right) / 2.0, 640.0, 3.0) << "button row " << row;
      EXPECT_NEAR(right - left + 1, 360, 6) << "button row " << row;
    }
    EXPECT_EQ(shot.CountNear(0, 562, 1280, 640, kNeutral, 16), 0) << "a fourth button";
  }
  ExpectTranslated(shots, {460, 354, 820, 410}, "Google button");
  ExpectTranslated(shots, {460, 498, 820, 554}, "guest button");
}

TEST_F(TitleScreenTest, TermsPanelIsOpaqueBelowTheLogoAndTranslated) {
  ClientRun run;
  run.savedId = "e2e-rider";
  run.termsAgreed = false;
  const auto shots = Shoot("terms", run);
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    // Panel from y 260 to 660, x 260 to 1020: its own colour at its corners' insides, not the background.
    EXPECT_TRUE(shot.Near(280, 275, kPanel)) << "the panel is see-through";
    EXPECT_TRUE(shot.Near(1000, 645, kPanel)) << "the panel is see-through";
    ExpectEmpty(shot, {260, 262, 1020, 286}, "the panel's top margin (the logo running into it)");
    EXPECT_GT(shot.Ink(440, kLogoTop, 840, kLogoBottom, 200), 500) << "the logo";
    EXPECT_GT(shot.CountNear(500, 566, 800, 610, kConfirm, 20), 500) << "the agree button";
    EXPECT_GT(shot.CountNear(300, 566, 620, 610, kCancel, 20), 500) << "the disagree button";
  }
  ExpectTranslated(shots, {280, 290, 1000, 420}, "heading and terms text");
  ExpectTranslated(shots, {300, 452, 980, 508}, "policy buttons");
  ExpectTranslated(shots, {300, 560, 980, 616}, "agree and disagree");
}

TEST_F(TitleScreenTest, NicknamePanelIsOpaqueWithAPaddedTranslatedField) {
  ClientRun run;
  run.savedId = "e2e-rider";
  run.nickname = "";
  const auto shots = Shoot("nickname", run);
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    EXPECT_TRUE(shot.Near(340, 305, kPanel)) << "the panel is see-through";
    // The field spans x 420 to 860; its placeholder starts 16 px in, not at the edge.
    int firstInk = -1;
    for (int x = 424; x < 860 && firstInk < 0; ++x) {
      for (int y = 424; y < 456; ++y) {
        const unsigned char* p = shot.At(x, y);
        if (std::max({p[0], p[1], p[2]}) > 120) {
          firstInk = x;
          break;
        }
      }
    }
    EXPECT_GE(firstInk, 434) << "the field's text has no left padding";
    EXPECT_LE(firstInk, 450);
  }
  ExpectTranslated(shots, {340, 300, 940, 350}, "Choose your nickname");
  ExpectTranslated(shots, {430, 420, 860, 460}, "the field's placeholder");
}

TEST_F(TitleScreenTest, DownloadPanelFillsItsBarsAndKeepsTheCountTogether) {
  ClientRun run;
  run.savedId = "e2e-rider";
  run.stallDownload = true;
  run.frames = 240;
  const auto shots = Shoot("download", run);
  if (shots[0].width == 0) return;
  ASSERT_GT(bundleCount, 2);
  for (const Picture& shot : shots) {
    EXPECT_TRUE(shot.Near(280, 275, kPanel)) << "the panel is see-through";
    ExpectEmpty(shot, {0, kLogoBottom, 1280, 262}, "between the logo and the panel");
    // The current file stalled at half: its bar (x 300 to 880, y 400 to 416) is green then slate.
    const int currentFill = shot.CountNear(300, 404, 880, 412, kConfirm, 24) / 8;
    const int currentTrack = shot.CountNear(300, 404, 880, 412, kTrack, 16) / 8;
    EXPECT_NEAR(currentFill, 290, 40) << "the current file's bar";
    EXPECT_GT(currentTrack, 200);
    // The whole bar shows the files done of all.
    const int wholeFill = shot.CountNear(300, 504, 880, 512, kConfirm, 24) / 8;
    EXPECT_NEAR(wholeFill, 580.0 * stalledIndex / bundleCount, 30.0) << "the whole bar";
    // Percentages beside the bars, never on them.
    EXPECT_GT(shot.Ink(890, 396, 990, 420, 200), 20) << "the current percentage";
    EXPECT_GT(shot.Ink(890, 496, 990, 520, 200), 20) << "the whole percentage";
    EXPECT_EQ(shot.Ink(300, 400, 880, 416, 200), 0) << "text on the current bar";
    EXPECT_EQ(shot.Ink(300, 500, 880, 516, 200), 0) << "text on the whole bar";
    // "9 / 19" in one place at the left, nothing else on its line.
    EXPECT_GT(shot.Ink(300, 456, 450, 486, 120), 40) << "the count";
    EXPECT_EQ(shot.Ink(470, 456, 880, 486, 120), 0) << "the count is spread over the line";
  }
  ExpectTranslated(shots, {280, 288, 1000, 334}, "Downloading game data");
}

TEST_F(TitleScreenTest, RetryBoxIsModalOpaqueAndTranslated) {
  ClientRun run;
  run.savedId = "e2e-rider";
  run.gameServerUp = false;
  run.frames = 240;
  const auto shots = Shoot("connectfailed", run);
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    // Everything behind is dimmed: the white logo is at most 40 % bright.
    EXPECT_LT(shot.MaxChannel(240, kLogoTop, 1040, kLogoBottom), 120) << "the logo is not dimmed";
    EXPECT_GT(shot.Ink(440, kLogoTop, 840, kLogoBottom, 60), 500) << "the dimmed logo";
    // Panel from y 270 to 570, below the logo, opaque.
    EXPECT_TRUE(shot.Near(340, 285, kPanel)) << "the box is see-through";
    EXPECT_TRUE(shot.Near(940, 555, kPanel)) << "the box is see-through";
    EXPECT_GT(shot.CountNear(660, 496, 900, 536, kConfirm, 20), 3000) << "retry";
    EXPECT_GT(shot.CountNear(380, 496, 620, 536, kCancel, 20), 3000) << "quit";
  }
  ExpectTranslated(shots, {360, 300, 920, 460}, "the connection message");
  ExpectTranslated(shots, {380, 488, 900, 544}, "retry and quit");
}

TEST_F(TitleScreenTest, ErrorBoxCoversTheRetryBoxBeneathIt) {
  ClientRun run;
  run.savedId = "e2e-rider";
  run.logonRefused = true;
  run.frames = 240;
  const auto shots = Shoot("errorbox", run);
  if (shots[0].width == 0) return;
  for (const Picture& shot : shots) {
    // The error box (y 250 to 590, x 300 to 980) over the retry/quit box: only its OK shows, and
    // nothing of the retry and quit buttons beside it.
    EXPECT_TRUE(shot.Near(500, 516, kPanel)) << "the quit button shows through";
    EXPECT_TRUE(shot.Near(780, 516, kPanel)) << "the retry button shows through";
    EXPECT_GT(shot.CountNear(530, 516, 750, 556, kConfirm, 20), 3000) << "OK";
    EXPECT_EQ(shot.CountNear(300, 250, 980, 590, kCancel, 20), 0) << "a red button shows through";
    EXPECT_LT(shot.MaxChannel(240, kLogoTop, 1040, kLogoBottom), 120) << "the logo is not dimmed";
  }
  ExpectTranslated(shots, {340, 290, 940, 470}, "the error message");
  ExpectTranslated(shots, {530, 508, 750, 564}, "OK", true);
}

}  // namespace
}  // namespace e2e
