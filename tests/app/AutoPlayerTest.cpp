#include "app/AutoPlayer.h"
#include "lobby/LobbyManager.h"
#include "tests/support/SceneFixture.h"

namespace {

class AutoPlayerTest : public SceneFixture {};

// From the lobby the player answers the error box it finds open, looks at the mail page, comes back and
// enters the stadium that takes bets.
TEST_F(AutoPlayerTest, AnswersTheErrorBoxAndEntersAStadiumThatTakesBets) {
  ASSERT_NO_FATAL_FAILURE(StartIn("Lobby"));
  FindComponent<LobbyManager>()->SetErrorMessage(ErrorCode::SQL_ERR);
  Server().MoveStadium(2, State::BETTING);
  gallop_app::AutoPlayer player(Engine(), "Rider");
  testing::internal::CaptureStdout();
  const bool entered = RunUntil([&] { return player.EnteredStadium(); }, std::chrono::seconds(20));
  const std::string transcript = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(entered) << transcript;
  EXPECT_EQ(ActiveSceneName(), "Ready");
  EXPECT_LT(transcript.find("lobby: error box"), transcript.find("lobby: mail page"));
  EXPECT_NE(transcript.find("lobby: mail page, 1 mails"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("lobby: error box"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("lobby: Stadium2 \"Riverside\" takes bets"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("ready: the paddock scene, gold 100,000, dia 100"), std::string::npos)
      << transcript;
}

}  // namespace
