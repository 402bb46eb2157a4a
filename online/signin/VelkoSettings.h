#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/Records.h"

// The web account service's deployment settings, the built-in resource "VelkoDataAsset":
//   {"type": "VelkoDataAsset", "fields": {"URL": "https://.../", "PARTNER": 7, "TOKEN_KEY": "..."}}
// TOKEN_KEY is the 12-character text shared with the service that ends every signed text; it is
// never sent and never logged.
class VelkoDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string URL;
  int32_t PARTNER = 0;
  std::string TOKEN_KEY;
};

// The settings as the client uses them: a base URL that ends in "/", the partner number, the key.
struct VelkoSettings {
  std::string url;
  int16_t partner = 0;
  std::string tokenKey;
};

// Registers VelkoDataAsset with the record registry (once; later calls do nothing).
void RegisterVelkoDataAsset();

// Checks an asset's values; the reason, without any value, when they cannot be used.
std::optional<VelkoSettings> ToVelkoSettings(const VelkoDataAsset& asset, std::string& reason);

// Loads "VelkoDataAsset" from the built-in resources; logs why (never the values) and gives nothing
// when it is missing or unusable.
std::optional<VelkoSettings> LoadVelkoSettings();
