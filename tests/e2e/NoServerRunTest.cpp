// The built-in player with nothing to play against: it must end the run with an error and say why,
// not wait for ever.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/TextFiles.h"
#include "tests/e2e/ClientRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A loopback port nobody listens on (asked of the system, then let go).
uint16_t ClosedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socket >= 0) close(socket);
    return 0;
  }
  close(socket);
  return ntohs(address.sin_port);
}

TEST(NoServerRunTest, AHeadlessRunWithoutAServerExitsWithAnErrorWithinAMinute) {
  TempFolder root("e2e-no-server");
  // Only pumped: the client is pointed elsewhere.
  DevServer server(e2e_test::BuiltInServerSettings());
  const uint16_t gamePort = ClosedPort();
  const uint16_t httpPort = ClosedPort();
  ASSERT_NE(gamePort, 0);
  ASSERT_NE(httpPort, 0);
  e2e_test::PointResourcesAt(root.Path() / "resources", gamePort, httpPort);
  fs::create_directories(root.Path() / "data");
  std::vector<e2e_test::ClientSpec> clients = {
      {{"--headless", "--fast", "--rounds", "1"}, root.Path() / "data", root.Path() / "transcript.txt"}};
  clients[0].expectFailure = true;
  const auto started = std::chrono::steady_clock::now();
  e2e_test::RunClients(clients, root.Path() / "resources", "", server, std::chrono::seconds(60));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  EXPECT_EQ(clients[0].exitCode, 1);
  const std::string transcript = platform::ReadTextFile(root.Path() / "transcript.txt").value_or("");
  EXPECT_NE(transcript.find("title: retry/quit box"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("player: failed: the title cannot go on"), std::string::npos) << transcript;
}

}  // namespace
