/*
 * Checks the devserver in-process through its HTTP host, reached by real loopback requests, and
 * through its command script, run directly on a server object. The HTTP tests build a host over a
 * folder or none, start it, send requests with httplib and judge the status, body or JSON error
 * code. The account test is one long sequence: later calls depend on the user and hash that
 * registration made. The download test has many clients start together and counts those that got
 * the whole file.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "TestClient.h"
#include "devserver/CommandFile.h"
#include "devserver/HttpHost.h"
#include "platform/text/Md5.h"
#include "tests/support/TempFolder.h"

namespace {
// Partner number and signing key shared by the host and the requests: the tests send the partner
// as the text "42", and sign() appends the key.
const WebAccountSettings kWeb{42, "abcdefghijkl"};
}  // namespace

TEST(DevserverHttp, ServesTheBundleFolderAndNothingOutsideIt) {
  TempFolder temp("devserver-http");
  const std::filesystem::path& folder = temp.Path();
  std::filesystem::create_directories(folder / "bundles" / "track");
  // The unnamed streams close at the end of their statements, so both files are complete on disk
  // before the host is asked for them.
  std::ofstream(folder / "bundles" / "AssetBundleVersion.csv") << "name,version\ntable,3\n";
  std::ofstream(folder / "secret.txt") << "not for the web";
  HttpHost host(folder / "bundles", kWeb);
  std::string error;
  // Port 0 asks the system for a free port, which is why the client reads the real one from
  // host.Port().
  ASSERT_TRUE(host.Start("127.0.0.1", 0, error)) << error;
  httplib::Client client("127.0.0.1", host.Port());
  auto list = client.Get("/bundles/AssetBundleVersion.csv");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(list->body, "name,version\ntable,3\n");
  // secret.txt sits beside the served folder. A refused path may end as a failed request, a 400 or
  // a 404, so the check only rules out a served file.
  auto escape = client.Get("/bundles/../secret.txt");
  EXPECT_TRUE(!escape || escape->status == 404 || escape->status == 400);
  auto missing = client.Get("/bundles/nothing.zip");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  host.Stop();
}

TEST(DevserverHttp, WebAccountCallsCheckTheirSignature) {
  HttpHost host("", kWeb);
  std::string error;
  ASSERT_TRUE(host.Start("127.0.0.1", 0, error)) << error;
  httplib::Client client("127.0.0.1", host.Port());
  // Parsing runs with exceptions off, and a call without a reply gives a null value, whose
  // error_code then equals no expected number.
  auto get = [&](const std::string& path, const httplib::Params& params) {
    auto reply = client.Get(path, params, httplib::Headers{});
    EXPECT_TRUE(reply);
    return reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
  };
  std::string password = platform::Md5Hex("secret");
  // A token is the MD5 hex of the values joined without separators, then the key, so order counts:
  // register signs user, password, confirmation, partner and timestamp.
  auto sign = [](const std::string& values) { return platform::Md5Hex(values + kWeb.tokenKey); };
  std::string ts = "63850000000000";
  auto reg = [&](const std::string& user, const std::string& token) {
    return get("/web/register/", {{"username", user},
                                  {"password", password},
                                  {"confirm_password", password},
                                  {"partner", "42"},
                                  {"timestamp", ts},
                                  {"token", token}});
  };
  // The bad token must leave no account behind, or the signed call below would get 20, name taken,
  // instead of 0.
  EXPECT_EQ(reg("rider", "0000")["error_code"], 1);
  nlohmann::json ok = reg("rider", sign("rider" + password + password + "42" + ts));
  ASSERT_EQ(ok["error_code"], 0);
  EXPECT_EQ(reg("rider", sign("rider" + password + password + "42" + ts))["error_code"], 20);
  // Correctly signed, so the 10 is an answer to the three-letter name and not to the token.
  EXPECT_EQ(reg("abc", sign("abc" + password + password + "42" + ts))["error_code"], 10);

  std::string wrong = platform::Md5Hex("other");
  // The token covers the wrong password itself, so the call passes the signature check and fails
  // on the password.
  EXPECT_EQ(get("/web/login/", {{"username", "rider"},
                                {"password", wrong},
                                {"partner", "42"},
                                {"timestamp", ts},
                                {"token", sign("rider" + wrong + "42" + ts)}})["error_code"],
            21);
  nlohmann::json login = get("/web/login/", {{"username", "rider"},
                                             {"password", password},
                                             {"partner", "42"},
                                             {"timestamp", ts},
                                             {"token", sign("rider" + password + "42" + ts)}});
  ASSERT_EQ(login["error_code"], 0);
  std::string hash = login["user_hash"];
  EXPECT_EQ(hash, ok["user_hash"]);
  nlohmann::json info =
      get("/web/get_info", {{"user_hash", hash}, {"timestamp", ts}, {"token", sign(hash + ts)}});
  ASSERT_EQ(info["error_code"], 0);
  EXPECT_GT(info["data"]["id"].get<uint64_t>(), 0u);
  EXPECT_EQ(get("/web/get_info",
                {{"user_hash", "nope"}, {"timestamp", ts}, {"token", sign("nope" + ts)}})["error_code"],
            30);

  // Quick play carries no token: the same device id leads back to the same user hash, while a
  // partner other than 42 gets 3.
  nlohmann::json first = get("/web/user_play_now", {{"device_id", "dev-1"}, {"partner", "42"}});
  nlohmann::json second = get("/web/user_play_now", {{"device_id", "dev-1"}, {"partner", "42"}});
  EXPECT_EQ(first["user_hash"], second["user_hash"]);
  EXPECT_EQ(get("/web/user_play_now", {{"device_id", "dev-1"}, {"partner", "7"}})["error_code"], 3);
}

TEST(DevserverCommands, ScriptFileDrivesTheServer) {
  DevServer server(TestSettings());
  std::string error;
  ASSERT_TRUE(RunCommands(server, R"(# set-up for a test run
account tester 0 777 9 Tester terms
mail tester 0 100 1 2 Hello there
payout tester 0 250
state 2 BETTING
error RequestBet 101 2
purchase 101 tok-1
)",
                          error))
      << error;
  Account* account = server.Accounts().FindByLogin(PlatformType::Guest, "tester");
  ASSERT_NE(account, nullptr);
  // Still 777 although a payout of 250 is queued: its gold is not added until the player receives
  // it.
  EXPECT_EQ(account->gold, 777);
  EXPECT_EQ(account->nickname, "Tester");
  EXPECT_TRUE(account->terms);
  EXPECT_EQ(account->mails.front().title_, "Hello there");
  EXPECT_EQ(account->payouts.front().gold_, 250);
  EXPECT_EQ(server.Stadium(2)->CurrentState(), State::BETTING);
  EXPECT_EQ(server.Script().Take("RequestBet").error, 101);
  EXPECT_EQ(server.Script().Take("RequestBet").error, 101);
  // The script's count of 2 is used up by the two calls above, so the third finds no error.
  EXPECT_FALSE(server.Script().Take("RequestBet").error);

  EXPECT_FALSE(RunCommands(server, "state 9 RACING\n", error));
  EXPECT_EQ(error.rfind("line 1:", 0), 0u);
  EXPECT_FALSE(RunCommands(server, "\n\nfly away\n", error));
  // Blank lines count towards the number: the bad command stands third.
  EXPECT_EQ(error.rfind("line 3:", 0), 0u);
}

TEST(DevserverHttp, FiftyDownloadsAtOnceAllFinish) {
  TempFolder temp("devserver-http-many");
  const std::filesystem::path folder = temp.Path() / "bundles";
  std::filesystem::create_directories(folder);
  const std::string bundle(size_t{1} << 20, 'b');
  std::ofstream(folder / "commonui", std::ios::binary) << bundle;
  HttpHost host(folder, kWeb);
  std::string error;
  ASSERT_TRUE(host.Start("127.0.0.1", 0, error)) << error;
  constexpr int kClients = 50;
  std::atomic<int> complete{0};
  // The threads spin on this flag until all fifty exist, so their connections land together
  // instead of being spread out by thread start-up.
  std::atomic<bool> go{false};
  std::vector<std::thread> clients;
  clients.reserve(kClients);
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&] {
      while (!go) std::this_thread::yield();
      httplib::Client client("127.0.0.1", host.Port());
      // The kernel completes every handshake that fits the listen backlog at once; one that does not
      // fit is dropped and its SYN retried only after a second, which this timeout does not wait for.
      client.set_connection_timeout(std::chrono::milliseconds(900));
      client.set_read_timeout(std::chrono::seconds(60));
      auto reply = client.Get("/bundles/commonui");
      if (reply && reply->status == 200 && reply->body.size() == bundle.size()) ++complete;
    });
  }
  // Must be set before the joins, which would otherwise wait forever on spinning threads.
  go = true;
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(complete.load(), kClients);
  host.Stop();
}
