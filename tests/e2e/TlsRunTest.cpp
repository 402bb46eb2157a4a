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
#include "platform/text/Guid.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

void WriteJson(const fs::path& file, const json& value) {
  std::ofstream(file) << value.dump(2);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EndToEnd, AHeadlessGuestRunGoesOverTls) {
  TestCertificates certificates;
  TempFolder root("e2e-tls");
  const fs::path resources = root.Path() / "resources";
  const fs::path data = root.Path() / "data";
  fs::copy(GALLOP_RESOURCE_DIR, resources, fs::copy_options::recursive);
  fs::create_directories(data);

  const json serverData = ReadJson(resources / "ServerDataAsset.asset.json");
  DevServerSettings settings;
  settings.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  settings.tls = {true, certificates.CertificateFile(), certificates.KeyFile()};
  DevServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  HttpHost http(GALLOP_BUNDLE_DIR, WebAccountSettings{0, "e2e-web-key0"});
  ASSERT_TRUE(http.Start("127.0.0.1", 0, error)) << error;

  json game = serverData;
  game["fields"]["Port"] = server.Port();
  game["fields"]["UseTls"] = true;
  game["fields"]["TlsCaFile"] = certificates.CaFile();
  WriteJson(resources / "ServerDataAsset.asset.json", game);
  json bundles = ReadJson(resources / "AssetBundleDataAsset.asset.json");
  bundles["fields"]["URL"] = "http://127.0.0.1:" + std::to_string(http.Port()) + "/bundles";
  WriteJson(resources / "AssetBundleDataAsset.asset.json", bundles);

  std::vector<std::string> envStrings = {"GALLOP_RESOURCE_DIR=" + resources.string(),
                                         "GALLOP_PERSISTENT_DIR=" + data.string(),
                                         // OpenSSL keeps the random generator of the sign-in worker
                                         // thread until that thread ends, after the stop.
                                         "ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("GALLOP_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
        entry.rfind("ASAN_OPTIONS=", 0) != 0)
      envStrings.push_back(entry);
  }
  std::vector<char*> env;
  for (std::string& entry : envStrings) env.push_back(entry.data());
  env.push_back(nullptr);
  std::vector<std::string> argStrings = {GALLOP_CLIENT, "--headless", "--realtime"};
  std::vector<char*> args;
  for (std::string& arg : argStrings) args.push_back(arg.data());
  args.push_back(nullptr);
  const std::string log = (root.Path() / "client.log").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);

  pid_t client = -1;
  ASSERT_EQ(posix_spawn(&client, GALLOP_CLIENT, &files, nullptr, args.data(), env.data()), 0);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  bool stopped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (waitpid(client, &status, WNOHANG) == 0) {
    server.Pump(std::chrono::milliseconds(5));
    // Once the built-in player has named its new account, the link has carried the whole title.
    if (!stopped && server.Accounts().FindByNickname("Rider") != nullptr) {
      kill(client, SIGTERM);
      stopped = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(client, SIGKILL);
      waitpid(client, &status, 0);
      FAIL() << "the client did not stop within 120 s:\n" << ReadAll(log);
    }
  }
  http.Stop();
  server.Stop();
  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "client exit status " << status << "\n"
                                                             << output;
  EXPECT_EQ(server.Accounts().Count(), 1u) << "the guest's logon came over the link\n" << output;
  ASSERT_NE(server.Accounts().FindByNickname("Rider"), nullptr) << output;
  EXPECT_EQ(output.find("sent in the clear"), std::string::npos) << output;
}

}  // namespace
