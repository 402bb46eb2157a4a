// The result pop-up over the race scene in the three offered languages, in a real window under a private
// Xvfb: every text it shows must be drawn where it stands. GALLOP_LOOK_SHOTS names a folder to keep the
// pictures in for a person to look at. Needs the windowed backend and Xvfb.
#ifdef GALLOP_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/GameDataManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/CoinBurst.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/window/Window.h"
#include "tests/platform/window/XvfbServer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TempFolder.h"

namespace {

// Signs in, plays a real replay and photographs the pop-up through a window host. The host is a
// member so that TearDown can drop it even after a failed assertion has left the test early.
class ResultLookTest : public SceneFixture {
 protected:
  // Closes the window while xvfb_ still exists, as members are destroyed after TearDown. After a
  // skip host_ is empty and the reset does nothing.
  void TearDown() override { host_.reset(); }
  // Every text the pop-up shows is drawn in the picture.
  static void ExpectDrawn(platform::GameObject& popup, const std::filesystem::path& file) {
    SCOPED_TRACE(file.string());
    // Without this a pop-up showing no text would pass, since the loop below would have nothing to
    // report.
    EXPECT_GT(ShownTexts::Count(popup), 0);
    for (const std::string& text : ShownTexts::WithoutInk(popup, file))
      ADD_FAILURE() << "not drawn: " << text;
  }

  window_test::XvfbServer xvfb_;
  TempFolder pictures_{"result-look"};
  std::unique_ptr<platform::window::WindowHost> host_;
};

TEST_F(ResultLookTest, ThePopUpWithAPayoutInEachLanguage) {
  if (!window_test::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  window_test::UseSoftwareRendering();
  std::string error;
  ASSERT_TRUE(xvfb_.Start(error)) << error;
  const char* keep = std::getenv("GALLOP_LOOK_SHOTS");
  const std::filesystem::path folder = keep != nullptr ? std::filesystem::path(keep) : pictures_.Path();
  std::filesystem::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(StartServer());
  platform::window::InstallWindowAssetBindings();  // after the game's types, before any picture loads
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(StartRace(1, [](Replay& replay) {
    // Puts lanes 7, 3 and 10 first. Each pass starts one place later, so it can't disturb the
    // places already filled, and the remaining runners keep their order: 1, 2, 3, 4... becomes 7,
    // 3, 10, 1, 2, 4... The records keep the times they came with.
    std::stable_partition(replay.records_.begin(), replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 7; });
    std::stable_partition(replay.records_.begin() + 1, replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 3; });
    std::stable_partition(replay.records_.begin() + 2, replay.records_.end(),
                          [](const Record& r) { return r.laneNumber_ == 10; });
    replay.payoutRatio_ = PayoutRatio{3.4f, {1.5f, 2.2f, 2.8f}, 9.6f, 18.25f};
  }));
  auto host = platform::window::WindowHost::Open(Engine(), {});
  ASSERT_TRUE(host) << host.Error();
  host_ = std::move(*host);
  using B = BettingTypeEnum;
  // With 7 before 3 this gives both paid and failed rows: Win pays 1000 x 3.4 = 3,400, Show on the
  // second 333 x 2.2 = 732.6, cut to 732, and Quinella 500 x 9.6 = 4,800. The Exacta names 3
  // before 7, the wrong order, and pays nothing.
  std::vector<Betting> bettings = {{static_cast<int16_t>(B::WIN), {7}, 1000},
                                   {static_cast<int16_t>(B::SHOW), {3}, 333},
                                   {static_cast<int16_t>(B::QUINELLA), {3, 7}, 500},
                                   {static_cast<int16_t>(B::EXACTA), {3, 7}, 200}};
  GameDataManager::Instance()->SetUserBettingData(bettings);

  for (const auto& [language, code] :
       {std::pair{eLanguage::English, "en"}, std::pair{eLanguage::Vietnamese, "vi"},
        std::pair{eLanguage::Thai, "th"}}) {
    LocalizationManager::Instance()->SetLanguage(language);
    auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "ResultPopup",
                                                          &Find("Canvas/UiRoot")->GetTransform());
    ASSERT_TRUE(made) << made.Error();
    for (int i = 0; i < 3; ++i) Frame();
    const std::filesystem::path file = folder / (std::string("ResultPopup-") + code + ".png");
    // The request is served during the next frame, so the file can be checked only after Frame().
    host_->RequestScreenshot(file);
    Frame();
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    ExpectDrawn(**made, file);
    if (language == eLanguage::English) {
      // The coin burst on its way out, arriving, and falling away.
      for (const char* moment : {"0.25", "0.45", "0.85"}) {
        auto* burst = Find("ResultEffect")->GetComponent<CoinBurst>();
        ASSERT_NE(burst, nullptr);
        // Runs just the time still missing, because the frame that took the previous picture has
        // already moved the burst on.
        RunFor(std::stod(moment) - burst->Elapsed());
        const std::filesystem::path at = folder / (std::string("ResultPopup-burst-") + moment + ".png");
        host_->RequestScreenshot(at);
        Frame();
        EXPECT_TRUE(std::filesystem::exists(at)) << at;
      }
    }
    Engine().Destroy(*made);
    // The burst is looked up and destroyed apart from the pop-up, otherwise it could still be
    // flying in the next language's picture.
    if (platform::GameObject* effect = Find("ResultEffect")) Engine().Destroy(effect);
    Frame();
  }
}

}  // namespace

#endif
