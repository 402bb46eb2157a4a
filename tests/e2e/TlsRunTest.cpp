// The gallop program, headless, plays the title over a TLS game link against the devserver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "tests/e2e/ClientRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A log that cannot be opened reads as empty text, so failure messages built from it still work.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts with an empty data folder and no seeded account, so the client has to create its guest
// over the link. The test passes when that account exists on the server, the client exits cleanly
// and its log lacks the plain-text notice.
TEST(EndToEnd, AHeadlessGuestRunGoesOverTls) {
  TestCertificates certificates;
  TempFolder root("e2e-tls");
  const fs::path resources = root.Path() / "resources";
  const fs::path data = root.Path() / "data";
  fs::copy(GALLOP_RESOURCE_DIR, resources, fs::copy_options::recursive);
  fs::create_directories(data);

  DevServerSettings settings = e2e_test::BuiltInServerSettings();
  // The server gets the certificate and its key, while the client is given just the CA file
  // further down.
  settings.tls = {true, certificates.CertificateFile(), certificates.KeyFile()};
  DevServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;

  e2e_test::PointCopiedResourcesAt(resources, server.Port(), http.Port());
  // Read after the ports have been set and written back whole, so the edit adds the TLS fields and
  // keeps the rest of the asset.
  json game = e2e_test::ReadJson(resources / "ServerDataAsset.asset.json");
  game["fields"]["UseTls"] = true;
  game["fields"]["TlsCaFile"] = certificates.CaFile();
  e2e_test::WriteJson(resources / "ServerDataAsset.asset.json", game);

  std::vector<std::string> envStrings = e2e_test::ClientEnvironment(
      {"GALLOP_RESOURCE_DIR=" + resources.string(), "GALLOP_PERSISTENT_DIR=" + data.string(),
       // OpenSSL keeps the random generator of the sign-in worker thread until that thread ends, after
       // the stop.
       "ASAN_OPTIONS=detect_leaks=0"});
  const std::vector<char*> env = e2e_test::NullTerminated(envStrings);
  // No frame limit is passed; the SIGTERM below is what ends the run.
  std::vector<std::string> argStrings = {GALLOP_CLIENT, "--headless", "--realtime"};
  const std::vector<char*> args = e2e_test::NullTerminated(argStrings);
  const std::string log = (root.Path() / "client.log").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open: stderr becomes a duplicate of the redirected stdout, and the shared
  // file offset keeps the two from overwriting each other in the log.
  posix_spawn_file_actions_adddup2(&files, 1, 2);

  pid_t client = -1;
  ASSERT_EQ(posix_spawn(&client, GALLOP_CLIENT, &files, nullptr, args.data(), env.data()), 0);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  bool stopped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (waitpid(client, &status, WNOHANG) == 0) {
    // The server does its work in this call, so pumping goes on after SIGTERM too, until the
    // client has exited.
    server.Pump(std::chrono::milliseconds(5));
    // Once the built-in player has named its new account, the link has carried the whole title.
    if (!stopped && server.Accounts().FindByNickname("Rider") != nullptr) {
      // Sent once, guarded by the flag. The client must catch it and exit with 0, because dying
      // from the signal would fail the WIFEXITED check below.
      kill(client, SIGTERM);
      stopped = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(client, SIGKILL);
      waitpid(client, &status, 0);
      // The child is reaped first, as FAIL leaves the test at once; the log then shows how far the
      // client came.
      FAIL() << "the client did not stop within 120 s:\n" << ReadAll(log);
    }
  }
  http.Stop();
  server.Stop();
  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "client exit status " << status << "\n"
                                                             << output;
  // Nothing was seeded, so the single account can only have come from the client.
  EXPECT_EQ(server.Accounts().Count(), 1u) << "the guest's logon came over the link\n" << output;
  ASSERT_NE(server.Accounts().FindByNickname("Rider"), nullptr) << output;
  // Covers stdout and stderr alike, since both went into this log.
  EXPECT_EQ(output.find("sent in the clear"), std::string::npos) << output;
}

}  // namespace
