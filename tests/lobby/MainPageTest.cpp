#include <memory>

#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/util/AssetBundleLoader.h"
#include "lobby/MainPageSubscriber.h"
#include "lobby/StadiumSubscriber.h"
#include "online/signin/PlatformServices.h"
#include "platform/scene3d/AudioSource.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

std::string Entry(int k, const std::string& child) {
  return kStadiums + "Stadium" + std::to_string(k) + "/" + child;
}

TEST_F(LobbyTest, OpensOnTheMainPageWithTheBalancesAndTheLobbyMusic) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(TextAt(kTopbar + "/Gold/Amount"), "100,000");
  EXPECT_EQ(TextAt(kTopbar + "/Dia/Amount"), "100");
  EXPECT_EQ(TextAt(kTopbar + "/Profile/NickName"), "Rider");
  EXPECT_EQ(CurrentPageName(), "MainPage");
  EXPECT_TRUE(ToggleOn(kTabs + "LobbyTab"));
  // Top bar first, the main page after it, the scene's own roots behind both.
  const platform::Transform& canvas = Find("Canvas")->GetTransform();
  EXPECT_EQ(canvas.GetChild(0)->GetGameObject().Name(), "Topbar");
  EXPECT_EQ(canvas.GetChild(1)->GetGameObject().Name(), "MainPage");

  const SoundManager* sound = FindComponent<SoundManager>();
  ASSERT_NE(sound, nullptr);
  bool lobbyMusic = false;
  for (const auto* source : sound->GetGameObject().GetComponents<platform::AudioSource>()) {
    lobbyMusic = lobbyMusic || (source->IsPlaying() && source->Loop() &&
                                source->Clip() == sound->_bgmClips[static_cast<size_t>(BGMEnum::Lobby)]);
  }
  EXPECT_TRUE(lobbyMusic);

  // The three stadiums of the table with their names and minimum stakes.
  EXPECT_EQ(TextAt(Entry(1, "Name")), "Greenfield");
  EXPECT_EQ(TextAt(Entry(3, "Name")), "Sunset");
  EXPECT_EQ(TextAt(Entry(1, "MinimumBet")), "100");
  EXPECT_EQ(TextAt(Entry(3, "MinimumBet")), "10,000");
  // A new account has a welcome mail and its free coins are due.
  EXPECT_TRUE(Drawn(kTabs + "MailTab/Badge"));
  EXPECT_EQ(TextAt(kTabs + "MailTab/Badge/Count"), "1");
  EXPECT_TRUE(Drawn(kTabs + "ShopTab/Badge"));
  EXPECT_FALSE(Drawn(kTabs + "PayoutTab/Badge"));
  EXPECT_FALSE(Drawn(kTabs + "PayoutTab/Badge/Count"));
}

TEST_F(LobbyTest, StatePushesFlipTheEntrysMarksAndButtonAndItCountsDown) {
  // 1 h 5 min 7.5 s of betting: the countdown shows minutes and seconds only.
  settings_.stages.bettingSeconds = 3907.5;
  ASSERT_NO_FATAL_FAILURE(Open());

  Server().MoveStadium(1, State::RACING);
  ASSERT_TRUE(RunUntil([&] { return IsActive(Entry(1, "RacingChip")); }));
  EXPECT_FALSE(IsActive(Entry(1, "BettingChip")));
  EXPECT_FALSE(IsActive(Entry(1, "Countdown")));
  EXPECT_TRUE(At<platform::ui::Image>(Entry(1, "Cover"))->Enabled());
  EXPECT_FALSE(Usable(Entry(1, "Enter")));

  Server().MoveStadium(1, State::BETTING);
  ASSERT_TRUE(RunUntil([&] { return IsActive(Entry(1, "BettingChip")); }));
  EXPECT_FALSE(IsActive(Entry(1, "RacingChip")));
  EXPECT_FALSE(At<platform::ui::Image>(Entry(1, "Cover"))->Enabled());
  EXPECT_TRUE(Usable(Entry(1, "Enter")));
  EXPECT_EQ(TextAt(Entry(1, "Countdown")), "05:07");

  // The frame step follows the clock, down to 00:00 at and after the close.
  AdvanceClock(platform::TimeSpan::FromSeconds(7.0));
  Frame();
  EXPECT_EQ(TextAt(Entry(1, "Countdown")), "05:00");
  // The devserver closes betting on the same clock; these frames come before it is told.
  AdvanceClock(platform::TimeSpan::FromSeconds(3900.5));
  ClientFrame();
  EXPECT_EQ(TextAt(Entry(1, "Countdown")), "00:00");
  AdvanceClock(platform::TimeSpan::FromSeconds(30.0));
  ClientFrame();
  EXPECT_EQ(TextAt(Entry(1, "Countdown")), "00:00");
  EXPECT_TRUE(Usable(Entry(1, "Enter")));  // only the server's push closes it

  // An idle stadium looks like a racing one.
  Server().MoveStadium(2, State::IDLE);
  ASSERT_TRUE(RunUntil([&] { return IsActive(Entry(2, "RacingChip")); }));
  EXPECT_FALSE(Usable(Entry(2, "Enter")));
}

TEST_F(LobbyTest, EntriesCatchUpWithPushesMissedWhileAnotherPageWasShown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Server().MoveStadium(1, State::BETTING);
  ASSERT_TRUE(RunUntil([&] { return IsActive(Entry(1, "BettingChip")); }));
  Tap(kTabs + "PayoutTab");
  Server().MoveStadium(1, State::RACING);
  RunFor(0.2);
  Tap(kTabs + "LobbyTab");
  EXPECT_TRUE(IsActive(Entry(1, "RacingChip")));
  EXPECT_FALSE(Usable(Entry(1, "Enter")));
}

TEST_F(LobbyTest, EnteringABettingStadiumLoadsThePaddock) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Server().MoveStadium(2, State::BETTING);
  ASSERT_TRUE(RunUntil([&] { return Usable(Entry(2, "Enter")); }));
  Tap(Entry(2, "Enter"));
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Ready"; }));
  EXPECT_EQ(Data().CurrentStadiumData().StadiumIndex(), 2);
}

// A state whose stadium number the table does not know.
class UnknownStadium final : public IStadiumStateData {
 public:
  int16_t StadiumIndex() const override { return 99; }
  State StadiumState() const override { return State::BETTING; }
  platform::DateTime RemainTime() const override { return platform::DateTime::Now(); }
  void SetObserver(IStadiumSubscriber*) override {}
  void ClearObserver() override {}
};

TEST_F(LobbyTest, AnEntryWithoutATableRowHasNoNameAndCannotBeEntered) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* entry = At<StadiumSubscriber>(kStadiums + "Stadium3");
  ASSERT_NE(entry, nullptr);
  entry->Initialize(std::make_shared<UnknownStadium>(), nullptr, nullptr);
  EXPECT_EQ(TextAt(Entry(3, "Name")), "");
  EXPECT_EQ(TextAt(Entry(3, "MinimumBet")), "");
  EXPECT_FALSE(Usable(Entry(3, "Enter")));
  EXPECT_FALSE(entry->HasTableRow());
}

TEST_F(LobbyTest, OnlyAsManyEntriesAreSetUpAsThereAreStadiumsEntriesAndPictures) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(Data().StadiumDateCount(), 3);
  // A page with a picture fewer than stadiums and entries: the third entry stays as the template has it.
  auto made =
      AssetBundleLoader::InstantiateAssetBundle("lobbyui", "MainPage", &Find("Canvas")->GetTransform());
  ASSERT_TRUE(made) << made.Error();
  auto* page = (*made)->GetComponent<MainPageSubscriber>();
  page->_statidumTextures.resize(2);
  page->Initialize(Manager(), nullptr);
  const std::vector<StadiumSubscriber*> entries = (*made)->GetComponentsInChildren<StadiumSubscriber>(true);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->StadiumData()->StadiumIndex(), 1);
  EXPECT_EQ(entries[1]->StadiumData()->StadiumIndex(), 2);
  EXPECT_EQ(entries[2]->StadiumData(), nullptr);
}

TEST_F(LobbyTest, FreeCoinsAreAskedForOnceDueAndRefusedBefore) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tap(kMain + "/FreeCoins");
  ASSERT_TRUE(IsActive(kMessageBox));
  EXPECT_EQ(TextAt(kMessageBox + "/Panel/Message"),
            LocalizationManager::Instance()->GetMessageLocalization(8));
  const int64_t before = Gold();
  Tap(kMessageBox + "/Panel/Ok");
  ASSERT_TRUE(RunUntil([&] { return Gold() > before; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TextAt(kTopbar + "/Gold/Amount"), platform::FormatN0(Gold()));
  EXPECT_FALSE(Drawn(kTabs + "ShopTab/Badge"));

  // The next coins are not due yet: the box says so and nothing is sent.
  Tap(kMain + "/FreeCoins");
  ASSERT_TRUE(IsActive(kErrorBox));
  EXPECT_EQ(TextAt(kErrorBox + "/Panel/Message"),
            LocalizationManager::Instance()->ErrorText(static_cast<int32_t>(ErrorCode::WAIT_MORE)));
  EXPECT_FALSE(IsActive("Canvas/IndicatorRoot/Indicator"));

  // The badge comes on by itself once the time has come.
  AdvanceClock(platform::TimeSpan::FromDays(2.0));
  Frame();
  EXPECT_TRUE(Drawn(kTabs + "ShopTab/Badge"));
}

TEST_F(LobbyTest, HoldingTheBackKeyAsksToQuit) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(platform::ui::UiInput::HoldKey(platform::ui::KeyCode::Escape, true));
  RunFor(0.1);
  ASSERT_TRUE(IsActive(kMessageBox));
  EXPECT_EQ(TextAt(kMessageBox + "/Panel/Message"),
            LocalizationManager::Instance()->GetMessageLocalization(7));
  ASSERT_TRUE(platform::ui::UiInput::HoldKey(platform::ui::KeyCode::Escape, false));
  Frame();
  Tap(kMessageBox + "/Panel/Cancel");
  EXPECT_FALSE(IsActive(kMessageBox));
  EXPECT_FALSE(PlatformServices::App().IsQuitRequested());
}

}  // namespace
}  // namespace lobby_test
