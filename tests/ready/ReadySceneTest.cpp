#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data/ReadyRaceFlag.h"
#include "core/tables/LocalizationManager.h"
#include "core/util/AssetBundleLoader.h"
#include "online/client/NetworkManager.h"
#include "platform/storage/AppFolders.h"
#include "tests/ready/ReadyFixture.h"

namespace {

class ReadySceneTest : public ReadyFixture {
 protected:
  // The seconds a "MM:SS" countdown shows.
  static int Seconds(const std::string& text) {
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
  }
};

TEST_F(ReadySceneTest, EnteringAStadiumShowsThePaddockAndTheTopBarCountsDown) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  EXPECT_EQ(ActiveSceneName(), "Stadium_01");
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->CurrentPage(), Find("Canvas/PaddockPage"));
  EXPECT_TRUE(IsActive("Canvas/SlideButton"));
  EXPECT_EQ(TextAt("Canvas/ReadyTopbar/Gold"), "100,000");
  EXPECT_EQ(TextAt("Canvas/ReadyTopbar/Dia"), "100");

  const std::string before = TextAt("Canvas/ReadyTopbar/Countdown/RemainTime");
  ASSERT_EQ(before.size(), 5u) << before;
  // The countdown follows the server clock, which runs in real time.
  const auto countdown = [&] { return Seconds(TextAt("Canvas/ReadyTopbar/Countdown/RemainTime")); };
  EXPECT_TRUE(RunUntil([&] { return countdown() < Seconds(before); }, std::chrono::seconds(5))) << before;
  EXPECT_GT(countdown(), 0);
}

TEST_F(ReadySceneTest, TabsSwitchPagesAndAPageAlreadyShownStaysAsItIs) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  ASSERT_NO_FATAL_FAILURE(OpenBetting());
  EXPECT_TRUE(IsActive(kBetting));
  EXPECT_FALSE(IsActive("Canvas/PaddockPage"));
  EXPECT_EQ(Find(kBetting)->GetTransform().GetSiblingIndex(), 1u);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/PaddockTab"));
  EXPECT_TRUE(IsActive("Canvas/PaddockPage"));
  EXPECT_FALSE(IsActive(kBetting));
  // Asking for the current page again changes nothing.
  Manager()->OnPaddockPage();
  EXPECT_TRUE(IsActive("Canvas/PaddockPage"));
  EXPECT_FALSE(IsActive(kBetting));
}

// Leaving runs both OnDisable and OnDestroy of the manager; the server hears one unsubscription.
TEST_F(ReadySceneTest, TheBackKeyReturnsToTheLobbyWithOneUnsubscription) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  ASSERT_EQ(Server().RequestCount("RequestUnsubscribeStadium"), 0);
  ASSERT_NO_FATAL_FAILURE(PressBack());
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
  RunFor(0.5);
  EXPECT_EQ(Server().RequestCount("RequestUnsubscribeStadium"), 1);
}

TEST_F(ReadySceneTest, BackWorksAgainAfterTheLoadingSceneFailedToLoad) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  AssetBundleLoader::CloseAll();
  const std::filesystem::path bundle = platform::PersistentDataFolder() / "gamescene";
  std::filesystem::rename(bundle, bundle.string() + ".away");
  ASSERT_NO_FATAL_FAILURE(PressBack());
  RunFor(0.3);
  EXPECT_EQ(ActiveSceneName(), "Stadium_01");
  std::filesystem::rename(bundle.string() + ".away", bundle);
  ASSERT_NO_FATAL_FAILURE(PressBack());
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
}

// The engine tells every live component of the quit before any scene goes. The network closes in that
// first pass today, so the scene is taken down here with the network still up: the manager itself must
// hold back the unsubscription.
TEST_F(ReadySceneTest, QuittingTheApplicationSendsNoUnsubscription) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  // The step is the engine's to call (protected); a member pointer taken through a subclass reaches it.
  struct QuitNotice : platform::Component {
    static void Tell(platform::Component& component) { (component.*&QuitNotice::OnApplicationQuit)(); }
  };
  QuitNotice::Tell(*Manager());
  ASSERT_NO_FATAL_FAILURE(PressBack());
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
  RunFor(0.5);
  EXPECT_EQ(Server().RequestCount("RequestUnsubscribeStadium"), 0);
}

// The stadium turns to racing after the client entered it but before the paddock manager exists: the
// starting manager asks for the replay itself, once, and the race follows.
TEST_F(ReadySceneTest, ARacingPushWhileTheSceneLoadsSendsOneReplayRequest) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(EnterScene("Lobby"));
  Server().MoveStadium(1, State::BETTING);
  ReadyRaceFlag::IsRace = true;  // a stale flag from an earlier stadium
  NetworkManager* network = NetworkManager::Instance();
  network->OnRequestGetStadium(1);
  network->OnRequestSubscribeStadium(1);
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Loading"; }));
  EXPECT_FALSE(ReadyRaceFlag::IsRace);  // entering the stadium cleared it
  Server().MoveStadium(1, State::RACING);
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Race"; }, std::chrono::seconds(20)));
  RunFor(0.5);
  EXPECT_EQ(Server().RequestCount("RequestGetReplay"), 1);
  EXPECT_EQ(Server().RequestCount("RequestUnsubscribeStadium"), 1);
  EXPECT_FALSE(ReadyRaceFlag::IsRace);
}

// A stadium that has not raced answers with an empty replay, which the client refuses.
TEST_F(ReadySceneTest, AReplayTheClientRefusesShowsTheErrorAndReturnsToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  Manager()->OnRequestReplay();
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"); }));
  LocalizationManager& texts = *LocalizationManager::Instance();
  const auto refused = static_cast<int32_t>(ErrorCode::REPLAY_REFUSED);
  EXPECT_EQ(TextAt("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Message"), texts.ErrorText(refused));
  // Its own words in every language, never the store's nor the unknown error's.
  const eLanguage shown = texts.Language();
  for (eLanguage language : {eLanguage::English, eLanguage::Vietnamese, eLanguage::Thai}) {
    texts.SetLanguage(language);
    const std::string text = texts.ErrorText(refused);
    EXPECT_NE(text, texts.ErrorText(static_cast<int32_t>(ErrorCode::INVALID_REPLY))) << text;
    EXPECT_NE(text, texts.ErrorText(static_cast<int32_t>(ErrorCode::UNKNOWN_ERR))) << text;
    if (language == eLanguage::English) {
      EXPECT_EQ(text, "The race could not be shown.");
    }
  }
  texts.SetLanguage(shown);
  EXPECT_EQ(ActiveSceneName(), "Stadium_01");  // the player reads the box first
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok"));
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
}

TEST_F(ReadySceneTest, ALostConnectionOffersTheTitleOrQuitting) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  ASSERT_TRUE(Server().DropConnection(UserNo()));
  const std::string box = "Canvas/MessageBoxRoot/MsgBoxOKCancel";
  ASSERT_TRUE(RunUntil([&] { return IsActive(box); }));
  const LocalizationManager& texts = *LocalizationManager::Instance();
  EXPECT_EQ(TextAt(box + "/Panel/Message"), texts.GetMessageLocalization(15));
  EXPECT_EQ(TextAt(box + "/Panel/Ok/Text"), texts.GetMessageLocalization(16));
  EXPECT_EQ(TextAt(box + "/Panel/Cancel/Text"), texts.GetMessageLocalization(17));
  ASSERT_NO_FATAL_FAILURE(Tap(box + "/Panel/Ok"));
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Title"; }));
}

}  // namespace
