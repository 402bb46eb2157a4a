// The built-in player plays whole rounds headless against the in-process devserver: its transcript is
// read back and held against the server's own books.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "tests/e2e/ClientRun.h"
#include "tests/support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

namespace {

namespace fs = std::filesystem;

int64_t Number(const std::string& text) {
  int64_t value = 0;
  for (const char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

std::string ReadAll(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

struct Round {
  int16_t stadium = 0;
  int16_t raceRound = 0;
  int64_t before = 0;
  int64_t stakes = 0;
  int64_t payouts = 0;
  int64_t after = 0;
  int64_t popup = 0;
};

// The rounds of a transcript, each checked to walk its scenes in order: the paddock, the placed
// tickets, the race's five states, the result popup, the lobby and its payout page.
std::vector<Round> ReadRounds(const std::string& transcript) {
  static const std::vector<std::string> kSteps = {"ready: the paddock scene",
                                                  "ready: paddock of stadium",
                                                  "tickets placed",
                                                  "race: state 0",
                                                  "race: state 1",
                                                  "race: state 2",
                                                  "race: state 3",
                                                  "race: state 4",
                                                  "result: places",
                                                  "lobby: back from the race",
                                                  "round "};
  const std::regex paddock(R"(ready: paddock of stadium (\d+), round (\d+))");
  const std::regex done(
      R"(round \d+: gold ([\d,]+) - stakes ([\d,]+) \+ payouts ([\d,]+) = ([\d,]+); result popup ([\d,]+))");
  std::vector<Round> rounds;
  std::istringstream lines(transcript);
  std::string line;
  std::size_t step = 0;
  bool inLobby = false;
  Round round;
  while (std::getline(lines, line)) {
    if (line.rfind("lobby: main page", 0) == 0) inLobby = true;
    if (step < kSteps.size() && line.find(kSteps[step]) != std::string::npos &&
        (kSteps[step] != "round " || line.rfind("round ", 0) == 0)) {
      EXPECT_TRUE(inLobby) << "a round before the lobby: " << line;
      ++step;
    }
    std::smatch match;
    if (std::regex_search(line, match, paddock)) {
      round.stadium = static_cast<int16_t>(std::stoi(match[1]));
      round.raceRound = static_cast<int16_t>(std::stoi(match[2]));
    }
    if (std::regex_search(line, match, done)) {
      EXPECT_EQ(step, kSteps.size()) << "round " << rounds.size() + 1 << " missed \"" << kSteps[step] << "\"";
      round.before = Number(match[1]);
      round.stakes = Number(match[2]);
      round.payouts = Number(match[3]);
      round.after = Number(match[4]);
      round.popup = Number(match[5]);
      rounds.push_back(round);
      step = 0;
    }
  }
  return rounds;
}

class RoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DevServerSettings settings = e2e_test::BuiltInServerSettings();
    settings.stages = {1.0, 8.0, 1.0};
    // The players run --fast: a race takes them a fraction of its replay.
    settings.stages.racingCoversReplay = false;
    // Three runners: every Show ticket pays, so each round has payouts to receive.
    settings.entrantCount = 3;
    server_ = std::make_unique<DevServer>(settings);
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    http_ = std::make_unique<HttpHost>(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
    ASSERT_TRUE(http_->Start("127.0.0.1", 0, error)) << error;
    e2e_test::PointResourcesAt(root_.Path() / "resources", server_->Port(), http_->Port());
  }
  void TearDown() override {
    if (http_) http_->Stop();
    if (server_) server_->Stop();
  }
  e2e_test::ClientSpec Player(const std::string& name, int rounds) {
    const fs::path data = root_.Path() / name;
    fs::create_directories(data);
    return {
        {"--headless", "--fast", "--rounds", std::to_string(rounds)}, data, root_.Path() / (name + ".txt")};
  }
  // What the server paid the player on that race.
  int64_t ServerPayouts(const std::string& nickname, const Round& round) {
    const Account* account = server_->Accounts().FindByNickname(nickname);
    if (account == nullptr) return -1;
    int64_t gold = 0;
    for (const PayOut& payout : account->payouts)
      if (payout.stadiumNo_ == round.stadium && payout.round_ == round.raceRound) gold += payout.gold_;
    return gold;
  }

  TempFolder root_{"e2e-round"};
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<HttpHost> http_;
};

// Two rounds from a fresh guest: after each, the gold is the gold before less the stakes plus the
// payouts, the payouts are the server's and the popup's, and the next round starts from there. The
// whole run stays small.
TEST_F(RoundTest, TwoRoundsKeepTheBooksAndStaySmall) {
  std::vector<e2e_test::ClientSpec> clients = {Player("rider", 2)};
  ASSERT_NO_FATAL_FAILURE(
      e2e_test::RunClients(clients, root_.Path() / "resources", ":0", *server_, std::chrono::seconds(300)));
  const std::string transcript = ReadAll(clients[0].transcript);
  const std::vector<Round> rounds = ReadRounds(transcript);
  ASSERT_EQ(rounds.size(), 2u) << transcript;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE("round " + std::to_string(i + 1));
    const Round& round = rounds[i];
    EXPECT_GT(round.stakes, 0);
    EXPECT_GT(round.payouts, 0);
    EXPECT_EQ(round.after, round.before - round.stakes + round.payouts);
    EXPECT_EQ(round.payouts, ServerPayouts("Rider", round));
    // The popup rounds each ticket's payout on its own.
    EXPECT_LE(std::abs(round.popup - round.payouts), 4);
    if (i > 0) {
      EXPECT_EQ(round.before, rounds[i - 1].after);
    }
  }
  EXPECT_EQ(server_->Accounts().FindByNickname("Rider")->gold, rounds.back().after);
  EXPECT_NE(transcript.find("gallop: stopped after"), std::string::npos);
  // The sanitizers' shadow memory and quarantine triple the footprint; the bound is the plain build's.
  if (!kSanitized) {
    EXPECT_LT(clients[0].peakRssKb, 150 * 1024) << "peak RSS " << clients[0].peakRssKb << " KiB";
  }
}

// Two fresh players on one server at once, both with the default nickname: the second is refused it,
// takes another and both finish a round.
TEST_F(RoundTest, TwoFreshPlayersAtOnceBothFinishARound) {
  std::vector<e2e_test::ClientSpec> clients = {Player("first", 1), Player("second", 1)};
  ASSERT_NO_FATAL_FAILURE(
      e2e_test::RunClients(clients, root_.Path() / "resources", ":0", *server_, std::chrono::seconds(300)));
  const std::string first = ReadAll(clients[0].transcript);
  const std::string second = ReadAll(clients[1].transcript);
  EXPECT_EQ(ReadRounds(first).size(), 1u) << first;
  EXPECT_EQ(ReadRounds(second).size(), 1u) << second;
  const std::string refused = "title: the nickname \"Rider\" was refused";
  EXPECT_NE((first + second).find(refused), std::string::npos) << first << second;
  EXPECT_NE(server_->Accounts().FindByNickname("Rider2"), nullptr);
}

}  // namespace
