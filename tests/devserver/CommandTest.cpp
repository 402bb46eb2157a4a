// Commands to a running devserver: each reaches the players it names over the protocol, and every
// unknown or malformed command is refused with its reason, from a command file and from the channel.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "TestClient.h"
#include "devserver/CommandChannel.h"
#include "devserver/CommandFile.h"
#include "devserver/ReplayJson.h"
#include "online/protocol/S2CCommon.h"
#include "tests/support/TempFolder.h"

using C = S2C::Common;
using ::testing::HasSubstr;

// All the lines run against one server, so a refused command that still changed something shows up
// in the state checks after the loop.
TEST(DevserverCommands, RefusedLinesSayWhyAndChangeNothing) {
  DevServer server(TestSettings());
  struct Case {
    const char* line;
    const char* reason;
  };
  // Request names must match exactly: requestbet fails on its case, RequestBett on one extra
  // letter, and NotifyBet because it is not a request.
  for (const Case& c :
       {Case{"error RequestNope 5", "unknown request 'RequestNope'"},
        Case{"delay requestbet 100", "unknown request 'requestbet'"},
        Case{"drop NotifyBet", "unknown request 'NotifyBet'"},
        Case{"clear RequestBett", "unknown request 'RequestBett'"}, Case{"fly away", "unknown command 'fly'"},
        Case{"notice now", "wrong number of values for 'notice'"}, Case{"next 9", "unknown stadium"},
        Case{"state 1 SLEEPING", "unknown stadium or state"},
        Case{"mail nobody 0 1 2 3 Hi", "no such account"}, Case{"kick nobody 0", "no such account"},
        Case{"error RequestBet x", "bad code or count"}}) {
    SCOPED_TRACE(c.line);
    std::string why;
    EXPECT_FALSE(RunCommand(server, c.line, why));
    EXPECT_THAT(why, HasSubstr(c.reason));
  }
  // The last line of the table names a real request with a bad code, so it must not leave an error
  // waiting for RequestBet.
  EXPECT_FALSE(server.Script().Take("RequestBet").error);
  EXPECT_EQ(server.Stadium(1)->CurrentState(), State::IDLE);
  std::string error;
  EXPECT_FALSE(RunCommands(server, "# fine\nnext 1\nerror RequestNope 1\n", error));
  EXPECT_EQ(error, "line 3: unknown request 'RequestNope' (a request of the protocol, such as RequestBet)");
}

// Each command is followed by pumping until the client has seen its effect, so the test covers the
// way through the protocol as well as the change on the server.
TEST(DevserverCommands, MailPayoutNextNoticeAndKickReachThePlayer) {
  Harness h(TestSettings());
  TestClient& c = h.LogOn("commanded");
  std::string why;
  ASSERT_TRUE(RunCommand(h.server, "mail commanded 0 100 1 2 Hello from the stewards", why)) << why;
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(C::NotifyAddMail) == 1; }));
  ASSERT_TRUE(RunCommand(h.server, "payout commanded 0 250", why)) << why;
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(C::NotifyAddPayout) == 1; }));

  // The count is taken before the command, so a state push that arrived earlier cannot end the
  // wait.
  const std::size_t pushes = c.statePushes.size();
  ASSERT_TRUE(RunCommand(h.server, "next 1", why)) << why;
  ASSERT_TRUE(h.PumpUntil([&] { return c.statePushes.size() > pushes; }));
  EXPECT_EQ(c.statePushes.back().first, 1);
  EXPECT_EQ(c.statePushes.back().second.state_, 1);  // idle -> betting
  EXPECT_EQ(h.server.Stadium(1)->CurrentState(), State::BETTING);

  ASSERT_TRUE(RunCommand(h.server, "notice", why)) << why;
  ASSERT_TRUE(h.PumpUntil([&] { return c.Count(C::NotifySystemChecking) == 1; }));

  ASSERT_TRUE(RunCommand(h.server, "kick commanded 0", why)) << why;
  EXPECT_TRUE(h.PumpUntil([&] { return c.Left(); }));
  // The client has left by now, but its account is still known. The reason is therefore that the
  // player is off line, not "no such account".
  EXPECT_FALSE(RunCommand(h.server, "kick commanded 0", why));
  EXPECT_EQ(why, "that player is not on line");
}

// The reader thread is joined before the queue is run, so all its lines are waiting and the count
// and answers are exact. RunPending runs them on the calling thread, which owns the server.
TEST(DevserverCommands, TheChannelRunsLinesFromAnotherThreadInOrderAndAnswersEach) {
  DevServer server(TestSettings());
  CommandChannel channel;
  std::thread reader([&channel] {
    // Five lines go in, among them one ending in CRLF, an empty one and a comment. The answers
    // echo the first without its carriage return, and the empty line still gets its own "ok: ".
    std::istringstream in("account typist 0 500 5\r\n\n# only a comment\nnext 2\nwhatever\n");
    CommandChannel::ReadAll(channel, in);
  });
  reader.join();
  std::ostringstream answers;
  EXPECT_EQ(channel.RunPending(server, answers), 5u);
  EXPECT_EQ(answers.str(),
            "ok: account typist 0 500 5\nok: \nok: # only a comment\nok: next 2\n"
            "refused: whatever: unknown command 'whatever'\n");
  EXPECT_NE(server.Accounts().FindByLogin(PlatformType::Guest, "typist"), nullptr);
  EXPECT_EQ(server.Stadium(2)->CurrentState(), State::BETTING);
  // The first run took every line off the queue, so a second one finds nothing.
  EXPECT_EQ(channel.RunPending(server, answers), 0u);
}

TEST(DevserverCommands, ARaceRunIsWrittenAsAReplayFileOfTheRecordsFields) {
  TempFolder folder("replays");
  DevServerSettings settings = TestSettings();
  settings.replayFolder = folder.Path();
  DevServer server(settings);
  std::string why;
  ASSERT_TRUE(RunCommand(server, "state 1 RACING", why)) << why;
  const Race& race = server.Stadium(1)->Current();
  // The file is named after the track number, not the stadium. It is opened straight after the
  // command, without pumping, so it must be completely written by the time RunCommand returns.
  std::ifstream in(folder.Path() / "Replay" / (std::to_string(race.trackNo) + ".json"));
  ASSERT_TRUE(in);
  const nlohmann::json json = nlohmann::json::parse(in);
  ASSERT_EQ(json["frames_"].size(), race.replay.frames_.size());
  const nlohmann::json& horse = json["frames_"][1]["horses_"][0];
  const Horse& expected = race.replay.frames_[1].horses_[0];
  EXPECT_EQ(horse["laneNumber_"], expected.laneNumber_);
  // The value went from float to text and back, so the comparison allows the few last-bit steps of
  // EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(horse["position_"]["x"].get<float>(), expected.position_.x);
  EXPECT_FLOAT_EQ(horse["position_"]["y"].get<float>(), expected.position_.y);
  EXPECT_EQ(horse["gameLuckInvoked_"], expected.gameLuckInvoked_);
  EXPECT_FLOAT_EQ(json["frames_"][1]["timestamp_"].get<float>(), race.replay.frames_[1].timestamp_);
  ASSERT_EQ(json["records_"].size(), race.replay.records_.size());
  EXPECT_EQ(json["records_"][0]["laneNumber_"], race.replay.records_[0].laneNumber_);
  EXPECT_FLOAT_EQ(json["payoutRatio_"]["win_"].get<float>(), race.replay.payoutRatio_.win_);
  EXPECT_EQ(json["payoutRatio_"]["shows_"].size(), race.replay.payoutRatio_.shows_.size());
  // For these two only the presence of the key is checked, not its value.
  EXPECT_TRUE(json["payoutRatio_"].contains("quinella_"));
  EXPECT_TRUE(json["payoutRatio_"].contains("exacta_"));
}
