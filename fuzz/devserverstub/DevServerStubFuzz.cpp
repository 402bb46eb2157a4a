// The devserver's request stub with its handlers bound, fed bodies as if a connected client sent them.
// The first input byte picks a request (or, past the table, leaves the ID to the bytes). One client
// stays connected for the whole run, so that handlers find a session and send their replies.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "fuzz/support/PickedBody.h"
#include "online/protocol/C2SCommon.h"
#include "platform/net/Client.h"

namespace {

const platform::net::Guid kProtocol{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};

struct Target {
  std::unique_ptr<DevServer> server;
  platform::net::Client client;
  platform::net::HostID host = platform::net::kHostIDNone;

  Target() {
    DevServerSettings settings;
    settings.protocol = kProtocol;
    settings.stages = {1.0, 1.0, 1.0};
    server = std::make_unique<DevServer>(settings);
    std::string error;
    if (!server->Start(error)) std::abort();
    platform::net::ConnectionParams params;
    params.protocolVersion = kProtocol;
    params.serverIP = "127.0.0.1";
    params.serverPort = server->Port();
    bool joined = false;
    client.OnJoinServerComplete = [&joined](const platform::net::ErrorInfo& info) {
      joined = info.type == platform::net::ErrorType::Ok;
    };
    if (!client.Connect(params)) std::abort();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!joined && std::chrono::steady_clock::now() < deadline) {
      server->Pump(std::chrono::milliseconds(1));
      client.Pump();
    }
    if (!joined) std::abort();
    client.OnJoinServerComplete = {};
    host = client.LocalHostID();
    // A guest account, so that the requests after the logon reach their checks.
    server->SeedAccount("fuzz", PlatformType::Guest, "Fuzzer", 1000000, 1000, true);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Target target;
  if (size == 0) return 0;
  const platform::net::ReceivedMessage message(
      target.host, platform::net::EncryptMode::None,
      platform::net::Message(PickedBody(data, size, C2S::Common::RmiIDList)));
  (void)target.server->RequestStub().ProcessReceivedMessage(message, nullptr);
  target.server->Pump();
  target.client.Pump();  // takes the replies, so that nothing piles up
  return 0;
}
