/*
 * Checks what the lobby shows when the server connection drops and where the box's two buttons
 * lead. LoseConnection opens the lobby, leaves a mail request unanswered, cuts the player's
 * connection and checks the box's texts. One test then taps Ok and follows the scenes back to the
 * lobby, another taps Cancel and expects a quit request. The last test uses the plain LobbyTest
 * fixture and expects no box after a server refresh.
 */
#include "core/tables/LocalizationManager.h"
#include "online/signin/PlatformServices.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

class ConnectionLostTest : public LobbyTest {
 protected:
  // A fatal assertion here only leaves this method, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop too.
  void LoseConnection() {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A request in flight shows the indicator; the lost connection takes it away with the box.
    ReplyRule unanswered;
    unanswered.drop = true;
    Server().Script().Set("RequestGetMails", unanswered);
    Tap(kTabs + "MailTab");
    ASSERT_TRUE(IsActive("Canvas/IndicatorRoot/Indicator"));
    ASSERT_TRUE(Server().DropConnection(UserNo()));
    ASSERT_TRUE(RunUntil([&] { return IsActive(kMessageBox); }));
    const LocalizationManager& texts = *LocalizationManager::Instance();
    EXPECT_EQ(TextAt(kMessageBox + "/Panel/Message"), texts.GetMessageLocalization(15));
    EXPECT_EQ(TextAt(kMessageBox + "/Panel/Ok/Text"), texts.GetMessageLocalization(16));
    EXPECT_EQ(TextAt(kMessageBox + "/Panel/Cancel/Text"), texts.GetMessageLocalization(17));
    EXPECT_FALSE(IsActive("Canvas/IndicatorRoot/Indicator"));
  }
};

TEST_F(ConnectionLostTest, OkGoesBackThroughTheTitleToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(LoseConnection());
  // Removes the dropping rule before the client reconnects, so that it cannot swallow a later
  // reply.
  Server().Script().ClearAll();
  Tap(kMessageBox + "/Panel/Ok");
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Title"; }));
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TouchScreen"); }, std::chrono::seconds(20)));
  Tap("Canvas/TouchScreen");
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Lobby"; }));
  ASSERT_TRUE(RunUntil([&] { return IsActive(kMain); }));
  EXPECT_EQ(TextAt(kTopbar + "/Gold/Amount"), "100,000");
  EXPECT_FALSE(IsActive(kMessageBox));
}

TEST_F(ConnectionLostTest, CancelQuits) {
  ASSERT_NO_FATAL_FAILURE(LoseConnection());
  Tap(kMessageBox + "/Panel/Cancel");
  EXPECT_TRUE(PlatformServices::App().IsQuitRequested());
}

TEST_F(LobbyTest, TheBoxStaysAwayWhileTheConnectionHolds) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Manager()->RefreshServer();
  Frame();
  EXPECT_FALSE(IsActive(kMessageBox));
}

}  // namespace
}  // namespace lobby_test
