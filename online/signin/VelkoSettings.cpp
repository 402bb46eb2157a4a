/*
 * Loads the service's settings asset and turns it into checked settings. Loading registers the
 * record type, reads the asset and runs the checks in turn; the first one that fails sets the
 * reason, which is logged, and no settings are returned.
 */
#include "online/signin/VelkoSettings.h"

#include <fmt/format.h>

#include <limits>

#include "online/signin/OnlineLog.h"
#include "platform/content/BuiltinResources.h"
#include "platform/text/Utf.h"

namespace {
constexpr std::size_t kTokenKeyLength = 12;
}

void RegisterVelkoDataAsset() {
  // The initialiser of a local static runs on the first call only, which keeps the type from being
  // registered twice.
  static const bool registered = [] {
    platform::Records()
        .Register<VelkoDataAsset>("VelkoDataAsset")
        .Field("URL", &VelkoDataAsset::URL)
        .Field("PARTNER", &VelkoDataAsset::PARTNER)
        .Field("TOKEN_KEY", &VelkoDataAsset::TOKEN_KEY);
    return true;
  }();
  (void)registered;
}

std::optional<VelkoSettings> ToVelkoSettings(const VelkoDataAsset& asset, std::string& reason) {
  const bool secure = asset.URL.starts_with("https://");
  if (!secure && !asset.URL.starts_with("http://")) {
    reason = "URL is not an http or https address";
    return std::nullopt;
  }
  // Must come before the narrowing to int16_t below, where 40000 would turn into -25536.
  if (asset.PARTNER < 0 || asset.PARTNER > std::numeric_limits<int16_t>::max()) {
    reason = "PARTNER is outside 0..32767";
    return std::nullopt;
  }
  if (platform::Utf16Length(asset.TOKEN_KEY) != kTokenKeyLength) {
    reason = "TOKEN_KEY is not 12 characters long";
    return std::nullopt;
  }
  VelkoSettings settings{asset.URL, static_cast<int16_t>(asset.PARTNER), asset.TOKEN_KEY};
  // The URL builders append paths such as login/ directly to this text, so it has to end in a
  // slash.
  if (!settings.url.ends_with('/')) settings.url += '/';
  return settings;
}

std::optional<VelkoSettings> LoadVelkoSettings() {
  RegisterVelkoDataAsset();
  auto asset = platform::BuiltInResources::Load<VelkoDataAsset>("VelkoDataAsset");
  if (!asset) {
    LogOnlineError(fmt::format("web account: no settings: {}", asset.Error()));
    return std::nullopt;
  }
  std::string reason;
  std::optional<VelkoSettings> settings = ToVelkoSettings(**asset, reason);
  if (!settings) LogOnlineError(fmt::format("web account: unusable settings: {}", reason));
  return settings;
}
