#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// What the client is configured to reach: the game server's protocol version and port (its
// ServerDataAsset) and the port of the bundle server on loopback (its AssetBundleDataAsset). The
// devserver defaults to them so that the two talk out of the box.
struct ClientSettings {
  // The values shipped in content/builtin, used for what no settings file gives.
  std::string protocolVersion = "{6c1e7f0a-3b5d-4e21-9a8f-2d4c6b8e0f13}";
  uint16_t gamePort = 17000;
  uint16_t bundlePort = 17080;
};

// Reads "ServerDataAsset.asset.json" and "AssetBundleDataAsset.asset.json" from `builtinFolder`, each
// when present. A file that is malformed, a protocol version that is not a GUID or a port outside
// 1..65535 is an error naming the file. A bundle URL that is not "http://127.0.0.1:<port>/..." or
// "http://localhost:<port>/..." points elsewhere and leaves the bundle port alone.
bool ReadClientSettings(const std::filesystem::path& builtinFolder, ClientSettings& settings,
                        std::string& error);
