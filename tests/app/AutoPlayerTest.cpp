#include "app/AutoPlayer.h"
#include "lobby/LobbyManager.h"
#include "online/protocol/S2CCommon.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TcpProxy.h"

namespace {

class AutoPlayerTest : public SceneFixture {
 protected:
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

// Without a game server the title's retry/quit box comes back after every retry: the player answers it
// a few times, then gives up and says why.
TEST_F(AutoPlayerTest, GivesUpOnTheTitleWithoutAServerAndSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  StopServer();
  gallop_app::AutoPlayer player(Engine(), "Rider");
  testing::internal::CaptureStdout();
  ASSERT_NO_FATAL_FAILURE(StartTitle());
  const bool failed = RunUntil([&] { return player.Failed(); }, std::chrono::seconds(40));
  for (int i = 0; i < 30; ++i) Frame();  // it does nothing more
  const std::string transcript = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(failed) << transcript;
  EXPECT_EQ(Count(transcript, "title: retry/quit box \"Cannot connect to the server.\""), 4u) << transcript;
  EXPECT_EQ(Count(transcript, "player: tap Canvas/TitleMessageBox/Panel/Retry"), 3u) << transcript;
  EXPECT_EQ(Count(transcript, "player: failed:"), 1u) << transcript;
  EXPECT_NE(player.Failure().find("\"Cannot connect to the server.\" after 3 retries"), std::string::npos)
      << player.Failure();
  EXPECT_EQ(player.RoundsPlayed(), 0);
}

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

// The payouts are never taken in (their reply is dropped), so the gold after the round is not the
// gold before less the stakes plus the payouts: the round is a failure, not a round played.
TEST_F(AutoPlayerTest, ARoundWhoseBooksDoNotBalanceIsAFailure) {
  settings_.stages = {1.0, 6.0, 1.0};
  settings_.entrantCount = 3;  // every Show ticket pays
  ClockFollowsFrames();        // the race and the stages in engine time
  ASSERT_NO_FATAL_FAILURE(StartIn("Lobby"));
  Server().Script().Set("RequestReceiveAllPayout", ReplyRule{{}, {}, true, false, -1});
  gallop_app::AutoPlayer player(Engine(), "Rider");
  testing::internal::CaptureStdout();
  const bool failed = RunUntil([&] { return player.Failed(); }, std::chrono::seconds(120));
  const std::string transcript = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(failed) << transcript;
  EXPECT_NE(transcript.find("player: tap Canvas/PayoutPage/ContentsPanel/ReceiveAll"), std::string::npos)
      << transcript;
  EXPECT_NE(player.Failure().find("round 1: the books do not balance"), std::string::npos)
      << player.Failure();
  EXPECT_EQ(player.RoundsPlayed(), 0);
}

// Every payout the server pushes arrives cut short, so what reaches the payout page is worth nothing
// and the payouts the result popup promised never come: the round is a failure, not a round played.
TEST_F(AutoPlayerTest, ARoundWhosePayoutsNeverArriveIsAFailure) {
  settings_.stages = {1.0, 6.0, 1.0};
  settings_.entrantCount = 3;  // every Show ticket pays
  ClockFollowsFrames();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  TcpProxy relay(Server().Port());
  connectPort_ = relay.Port();
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(EnterScene("Lobby"));
  gallop_app::AutoPlayer player(Engine(), "Rider");
  testing::internal::CaptureStdout();
  relay.MalformEveryMessage(S2C::Common::NotifyAddPayout);
  const bool failed = RunUntil([&] { return player.Failed(); }, std::chrono::seconds(120));
  const std::string transcript = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(failed) << transcript;
  EXPECT_TRUE(relay.MalformedOne());
  EXPECT_NE(player.Failure().find("round 1: the result popup promised"), std::string::npos)
      << player.Failure();
  EXPECT_NE(player.Failure().find("but no payout of it arrived"), std::string::npos) << player.Failure();
  EXPECT_EQ(player.RoundsPlayed(), 0);
}

}  // namespace
