/*
 * Puts the devserver under load over loopback, with a Harness that holds the server and its
 * clients and pumps both until a condition holds. The first test takes 200 players through logon,
 * betting, racing and payout, moving the stadium by hand and waiting for the whole crowd between
 * steps. The second fills a two-player server and reads the refusal of a third from the log.
 */
#include <gtest/gtest.h>

#include "TestClient.h"
#include "online/protocol/S2CCommon.h"
#include "platform/engine/Log.h"

using platform::net::SendOption;
using C = S2C::Common;

// Two hundred players on loopback bet through one race cycle; every reply must arrive.
TEST(DevserverLoad, TwoHundredPlayersBetThroughARaceCycle) {
  constexpr int kPlayers = 200;
  Harness h(TestSettings());
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPlayers; ++i) h.AddClient();
  // Turns a test of one client into a condition for PumpUntil that holds once every client passes.
  // The test is copied in, as the returned lambda outlives this call.
  auto all = [&](auto test) {
    return [&h, test] {
      for (auto& c : h.clients) {
        if (!test(*c)) return false;
      }
      return true;
    };
  };
  // Bounds each single wait, and at the end the whole run as well.
  constexpr auto kLimit = std::chrono::seconds(30);
  ASSERT_TRUE(h.PumpUntil(all([](TestClient& c) { return c.Joined(); }), kLimit));
  for (int i = 0; i < kPlayers; ++i) {
    TestClient& c = *h.clients[static_cast<std::size_t>(i)];
    c.Send().RequestLogon(TestClient::kServer, SendOption::Reliable, "load-" + std::to_string(i), 0);
    c.Send().RequestSubscribeStadium(TestClient::kServer, SendOption::Reliable, 1);
  }
  ASSERT_TRUE(
      h.PumpUntil(all([](TestClient& c) { return c.Count(C::NotifySubscribeStadium) == 1; }), kLimit));
  h.server.MoveStadium(1, State::BETTING);
  // Read before the bets are sent: the pool already holds stakes that are not the players'.
  const int64_t seededWin = h.server.Stadium(1)->Current().pools.Total(BettingTypeEnum::WIN);
  for (int i = 0; i < kPlayers; ++i) {
    TestClient& c = *h.clients[static_cast<std::size_t>(i)];
    // Lanes run 1 to 8 and repeat, so each lane gets 25 players; the second bet pairs lane 8 with
    // lane 1.
    auto lane = static_cast<int16_t>(i % 8 + 1);
    c.Send().RequestBet(TestClient::kServer, SendOption::Reliable, 1, Betting{0, {lane}, 100});
    c.Send().RequestBet(TestClient::kServer, SendOption::Reliable, 1,
                        Betting{3, {lane, static_cast<int16_t>(lane % 8 + 1)}, 200});
  }
  ASSERT_TRUE(h.PumpUntil(all([](TestClient& c) { return c.Count(C::NotifyBet) == 2; }), kLimit));
  for (auto& c : h.clients) EXPECT_EQ(c->error[C::NotifyBet], 0);
  EXPECT_EQ(h.server.Stadium(1)->Current().pools.Total(BettingTypeEnum::WIN),
            seededWin + int64_t{100} * kPlayers);

  h.server.MoveStadium(1, State::RACING);
  for (auto& c : h.clients) c->Send().RequestGetReplay(TestClient::kServer, SendOption::Reliable, 1);
  ASSERT_TRUE(h.PumpUntil(all([](TestClient& c) { return c.Count(C::NotifyGetReplay) == 1; }), kLimit));
  for (auto& c : h.clients) EXPECT_GE(c->replay.frames_.size(), 100u);
  h.server.MoveStadium(1, State::IDLE);
  ASSERT_TRUE(h.PumpUntil(all([](TestClient& c) { return c.Count(C::NotifyFinishRacing) == 1; }), kLimit));
  std::size_t winners = 0;
  ASSERT_TRUE(h.PumpUntil(
      [&] {
        // Counted afresh on each poll, as payouts arrive over time. One lane in eight wins, so at
        // least 200 / 8 = 25 Win bets pay.
        winners = 0;
        for (auto& c : h.clients) winners += c->addedPayouts.empty() ? 0u : 1u;
        return winners >= static_cast<std::size_t>(kPlayers / 8);
      },
      kLimit));
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, kLimit);
  std::printf("200 players through a race cycle in %.2f s\n", std::chrono::duration<double>(elapsed).count());
}

// Players past the server's limit are turned away, and the devserver says so in its log.
TEST(DevserverLoad, PlayersPastTheLimitAreRefusedAndLogged) {
  std::vector<std::string> warnings;
  platform::LogSink previous = platform::SetLogSink([&](platform::LogLevel level, std::string_view message) {
    if (level == platform::LogLevel::Warning) warnings.emplace_back(message);
  });
  {
    // The inner scope destroys the harness while the sink is still in place, so warnings logged
    // during shutdown are counted too.
    DevServerSettings settings = TestSettings();
    settings.maxClients = 2;
    Harness h(settings);
    h.AddClient();
    h.AddClient();
    ASSERT_TRUE(h.PumpUntil([&] { return h.clients[0]->Joined() && h.clients[1]->Joined(); }));
    TestClient& third = h.AddClient();
    EXPECT_TRUE(h.PumpUntil([&] { return !warnings.empty(); }));
    EXPECT_FALSE(third.Joined());
  }
  platform::SetLogSink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "devserver: server full (2 players): refused 1 connection(s)");
}
