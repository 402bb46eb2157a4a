// gallop-devserver: the development game server, web-account service and bundle host on loopback.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "devserver/CommandChannel.h"
#include "devserver/CommandFile.h"
#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "devserver/ServerSettings.h"
#include "devserver/TrackAsset.h"
#include "platform/text/Guid.h"

namespace {

// Set by the signal handlers and read by the main loop. The handlers do nothing else, so the
// servers are stopped in normal code at the end of main.
std::atomic<bool> g_stop{false};

// Printed as it stands; the parser in main keeps its own list of options, so a new option or
// default has to be changed in both places.
constexpr const char* kHelp = R"(gallop-devserver - a development peer for the Gallop client.

This is NOT the production game server. It speaks the game protocol, serves the content bundles and
stands in for the web account service, all on 127.0.0.1, so that the client can be played and tested
on one machine. Everything is kept in memory: a restart starts from nothing.

Options:
  --game-port N         game protocol port (default: the client's ServerDataAsset Port; 0 picks a
                        free port)
  --http-port N         HTTP port for /bundles/ and /web/ (default: the port of the client's
                        AssetBundleDataAsset URL; 0 picks a free port)
  --protocol GUID       protocol version (default: the client's ServerDataAsset ProtocolVersion)
  --tls-cert FILE, --tls-key FILE
                        TLS on the game link with this certificate chain and private key (PEM,
                        both or neither); the client turns it on with ServerDataAsset UseTls and
                        checks the certificate against TlsCaFile (default: off)
  --content DIR         content sources: DIR/table/<Row class>.asset.json, the tracks
                        DIR/track/<n>/<n>_Track.asset.json and the client's settings in DIR/builtin/
                        (default: the repository's content/ folder when present, else built-in
                        sample tables, oval tracks and settings)
  --bundles DIR         folder served under /bundles/ (default: the build's bundles when present)
  --idle S, --betting S, --racing S
                        stage durations in seconds (default 20, 60, 90); racing is a minimum:
                        the stage lasts at least the race's lead-in, replay and result
  --racing-fixed        the racing stage lasts --racing whatever the race, for clients that play
                        faster than real time (gallop --fast)
  --max-clients N       players connected at once (default 4096); more are refused, and the refusals
                        logged at most once a second with their count
  --entrants N          runners per race, 3 to 12 (default 8)
  --seed N              seed of the races (default 1)
  --version-code N      oldest client version code accepted (default 1)
  --script FILE         run a command file at start (error/delay/drop/disconnect rules, stadium
                        states, accounts, mails, payouts, store purchases)
  --commands SOURCE     take commands while running, one a line in the command-file syntax, from
                        SOURCE: - for standard input, or a file or named pipe (mkfifo); each is
                        answered on standard output with "ok: ..." or "refused: ...: reason"
  --replay-dir DIR      write each race's replay as DIR/Replay/<track number>.json when it is run
  --store-pending FILE  the store stand-in's pending purchases file, read to verify transactions
  --web-partner N       the web account service's partner number (default 0)
  --web-key-file FILE   file holding the 12-character key that ends every signed web request
                        (or the environment variable GALLOP_WEB_TOKEN_KEY)
  --help                this text
)";

// ok tells whether the file could be opened. An empty file gives "" with ok true, so callers must
// test ok and not the text.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path);
  ok = static_cast<bool>(in);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Throws on text without a number as well as on a port out of range; main reports either and exits
// with 2.
uint16_t ParsePort(const std::string& option, const std::string& text) {
  unsigned long port = std::stoul(text);
  // Tested before the cast, which would turn 70000 into 4464. 0 passes, as it asks for a free
  // port.
  if (port > 65535) throw std::invalid_argument(option + " must be 0..65535");
  return static_cast<uint16_t>(port);
}

// Tables, tracks and the client's endpoint from the content folder (built-in defaults without one);
// the endpoint fills only what the options left open.
bool LoadContent(const std::string& content, DevServerSettings& settings, std::optional<uint16_t>& gamePort,
                 std::optional<uint16_t>& httpPort, std::optional<std::string>& protocol) {
  std::string error;
  // Without a content folder this keeps its default values, and the endpoint is filled from those
  // below.
  ClientSettings client;
  if (!content.empty()) {
    if (!LoadTables(std::filesystem::path(content) / "table", settings.tables, error)) {
      std::cerr << "gallop-devserver: " << error << "\n";
      return false;
    }
    // Track numbers start at 1. The tables must be loaded first, because their track rows set how
    // many files are looked for.
    for (std::size_t n = 1; n <= settings.tables.tracks.size(); ++n) {
      if (auto points = LoadTrackAsset(content, static_cast<int32_t>(n), error)) {
        settings.tracks[static_cast<int16_t>(n)] = *points;
      } else {
        // Unlike the tables and the client settings, a track that fails to load does not stop the
        // start; it just gets no entry in settings.tracks.
        std::cerr << "gallop-devserver: " << error << "; track " << n << " is a plain oval\n";
      }
    }
    if (!ReadClientSettings(std::filesystem::path(content) / "builtin", client, error)) {
      std::cerr << "gallop-devserver: " << error << "\n";
      return false;
    }
  }
  // An option given as 0 still counts as set and is kept. After these three lines all of them hold
  // a value, which main relies on when it dereferences them.
  if (!gamePort) gamePort = client.gamePort;
  if (!httpPort) httpPort = client.bundlePort;
  if (!protocol) protocol = client.protocolVersion;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  DevServerSettings settings;
  settings.stages = {20.0, 60.0, 90.0};
  std::optional<uint16_t> gamePort, httpPort;
  std::optional<std::string> protocol;
  std::string content, bundles, script, storePending, keyFile, commands, replayDir;
#ifdef GALLOP_SOURCE_CONTENT
  if (std::filesystem::is_directory(GALLOP_SOURCE_CONTENT)) content = GALLOP_SOURCE_CONTENT;
#endif
#ifdef GALLOP_BUILT_BUNDLES
  if (std::filesystem::is_directory(GALLOP_BUILT_BUNDLES)) bundles = GALLOP_BUILT_BUNDLES;
#endif
  WebAccountSettings web;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string arg = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--help" || arg == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
      } else if (arg == "--game-port") {
        gamePort = ParsePort(arg, value());
      } else if (arg == "--http-port") {
        httpPort = ParsePort(arg, value());
      } else if (arg == "--protocol") {
        protocol = value();
      } else if (arg == "--tls-cert") {
        settings.tls.certificateFile = value();
      } else if (arg == "--tls-key") {
        settings.tls.privateKeyFile = value();
      } else if (arg == "--content") {
        content = value();
      } else if (arg == "--bundles") {
        bundles = value();
      } else if (arg == "--idle") {
        settings.stages.idleSeconds = std::stod(value());
      } else if (arg == "--betting") {
        settings.stages.bettingSeconds = std::stod(value());
      } else if (arg == "--racing") {
        settings.stages.racingSeconds = std::stod(value());
      } else if (arg == "--racing-fixed") {
        settings.stages.racingCoversReplay = false;
      } else if (arg == "--max-clients") {
        const unsigned long count = std::stoul(value());
        if (count == 0) throw std::invalid_argument("--max-clients must be at least 1");
        settings.maxClients = count;
      } else if (arg == "--entrants") {
        settings.entrantCount = static_cast<int16_t>(std::stoi(value()));
      } else if (arg == "--seed") {
        settings.seed = std::stoull(value());
      } else if (arg == "--version-code") {
        settings.versionCode = std::stoi(value());
      } else if (arg == "--script") {
        script = value();
      } else if (arg == "--commands") {
        commands = value();
      } else if (arg == "--replay-dir") {
        replayDir = value();
      } else if (arg == "--store-pending") {
        storePending = value();
      } else if (arg == "--web-partner") {
        web.partner = std::stoi(value());
      } else if (arg == "--web-key-file") {
        keyFile = value();
      } else {
        throw std::invalid_argument("unknown option " + arg + " (see --help)");
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "gallop-devserver: " << e.what() << "\n";
    return 2;
  }

  if (settings.tls.certificateFile.empty() != settings.tls.privateKeyFile.empty()) {
    std::cerr << "gallop-devserver: --tls-cert and --tls-key go together\n";
    return 2;
  }
  settings.tls.enabled = !settings.tls.certificateFile.empty();
  if (!LoadContent(content, settings, gamePort, httpPort, protocol)) return 1;
  auto guid = platform::Guid::Parse(*protocol);
  if (!guid) {
    std::cerr << "gallop-devserver: --protocol is not a GUID\n";
    return 2;
  }
  settings.protocol.bytes = guid->ToByteArray();
  if (!keyFile.empty()) {
    bool ok = false;
    web.tokenKey = ReadFile(keyFile, ok);
    while (!web.tokenKey.empty() && (web.tokenKey.back() == '\n' || web.tokenKey.back() == '\r'))
      web.tokenKey.pop_back();
    if (!ok) {
      std::cerr << "gallop-devserver: cannot read the web key file\n";
      return 2;
    }
  } else if (const char* key = std::getenv("GALLOP_WEB_TOKEN_KEY")) {
    web.tokenKey = key;
  }
  settings.port = *gamePort;
  settings.replayFolder = replayDir;

  DevServer server(settings);
  if (!storePending.empty()) server.Store().SetPendingFile(storePending);
  std::string error;
  if (!server.Start(error)) {
    std::cerr << "gallop-devserver: cannot start the game server: " << error << "\n";
    return 1;
  }
  if (!script.empty()) {
    bool ok = false;
    std::string text = ReadFile(script, ok);
    if (!ok || !RunCommands(server, text, error)) {
      std::cerr << "gallop-devserver: " << script << ": " << (ok ? error : "cannot read") << "\n";
      return 1;
    }
  }
  HttpHost http(bundles, web);
  if (!http.Start("127.0.0.1", *httpPort, error)) {
    std::cerr << "gallop-devserver: cannot start HTTP: " << error << "\n";
    return 1;
  }
  if (web.tokenKey.empty())
    std::cerr << "gallop-devserver: no web key set; signed web calls will be refused\n";
  std::printf("gallop-devserver (development peer, not the production server)\n");
  std::printf("  game protocol on 127.0.0.1:%u%s, HTTP on 127.0.0.1:%u\n", server.Port(),
              settings.tls.enabled ? " (TLS)" : "", http.Port());
  std::fflush(stdout);

  auto channel = std::make_shared<CommandChannel>();
  if (!commands.empty()) CommandChannel::StartReader(channel, commands);

  std::signal(SIGINT, [](int) { g_stop = true; });
  std::signal(SIGTERM, [](int) { g_stop = true; });
  while (!g_stop) {
    server.Pump(std::chrono::milliseconds(10));
    channel->RunPending(server, std::cout);
  }
  http.Stop();
  server.Stop();
  return 0;
}
