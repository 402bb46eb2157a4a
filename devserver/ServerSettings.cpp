/*
 * Reads the protocol version and ports from two optional asset files, checking each value before
 * it is accepted. Everything goes into a copy that replaces the caller's settings only at the end,
 * so an error in the second file also discards what the first one gave.
 */
#include "devserver/ServerSettings.h"

#include <charconv>
#include <string_view>

#include "core/tables/SettingsAssets.h"
#include "devserver/ContentFile.h"
#include "platform/text/Guid.h"

namespace {

bool ValidPort(int64_t port) {
  return port >= 1 && port <= 65535;
}

// The port of a loopback http URL; 0 for any other URL.
int64_t LoopbackPort(std::string_view url) {
  // Answers -1 for a loopback URL with an unreadable port, which the caller reports, unlike 0,
  // which it ignores.
  for (std::string_view prefix : {"http://127.0.0.1:", "http://localhost:"}) {
    if (!url.starts_with(prefix)) continue;
    url.remove_prefix(prefix.size());
    int64_t port = 0;
    auto [end, failure] = std::from_chars(url.data(), url.data() + url.size(), port);
    // The number must end the URL or be followed by a slash: "17080/x" gives 17080, while "17080x"
    // or a number too large for 64 bits gives -1.
    if (failure != std::errc() || (end != url.data() + url.size() && *end != '/')) return -1;
    return port;
  }
  return 0;
}

}  // namespace

bool ReadClientSettings(const std::filesystem::path& builtinFolder, ClientSettings& settings,
                        std::string& error) {
  RegisterSettingsRecords(platform::Records());
  std::error_code failure;
  ClientSettings read = settings;
  std::filesystem::path serverFile = builtinFolder / "ServerDataAsset.asset.json";
  // The error code overload answers false instead of throwing, so an absent file simply leaves the
  // current values.
  if (std::filesystem::is_regular_file(serverFile, failure)) {
    auto asset = AsDataAsset<ServerDataAsset>(ReadDataAssetFile(serverFile), serverFile.string());
    if (!asset) {
      error = asset.Error();
      return false;
    }
    if (!platform::Guid::Parse((*asset)->ProtocolVersion)) {
      error = serverFile.string() + ": ProtocolVersion is not a GUID";
      return false;
    }
    // Checked before narrowing to 16 bits, where 82536 would silently become 17000.
    if (!ValidPort((*asset)->Port)) {
      error = serverFile.string() + ": Port is outside 1..65535";
      return false;
    }
    read.protocolVersion = (*asset)->ProtocolVersion;
    read.gamePort = static_cast<uint16_t>((*asset)->Port);
  }
  std::filesystem::path bundleFile = builtinFolder / "AssetBundleDataAsset.asset.json";
  if (std::filesystem::is_regular_file(bundleFile, failure)) {
    auto asset = AsDataAsset<AssetBundleDataAsset>(ReadDataAssetFile(bundleFile), bundleFile.string());
    if (!asset) {
      error = asset.Error();
      return false;
    }
    int64_t port = LoopbackPort((*asset)->URL);
    if (port != 0 && !ValidPort(port)) {
      error = bundleFile.string() + ": the port of the loopback URL is outside 1..65535";
      return false;
    }
    if (port != 0) read.bundlePort = static_cast<uint16_t>(port);
  }
  settings = read;
  return true;
}
