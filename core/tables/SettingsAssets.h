#pragma once

#include <cstdint>
#include <string>

#include "platform/content/Records.h"

// The built-in settings assets, read from the resources beside the executable so that a deployer can
// change them without rebuilding.

// The game server's endpoint.
class ServerDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string ProtocolVersion;  // a GUID text
  std::string IP;
  int32_t Port = 0;
  // TLS on the game link: the server's certificate is checked against TlsCaFile (PEM; a relative path is
  // read from the built-in resources; empty: the system's store) for TlsServerName (empty: IP).
  bool UseTls = false;
  std::string TlsCaFile;
  std::string TlsServerName;
};

// The bundle server's base URL, without a trailing slash.
class AssetBundleDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string URL;
  // The most bytes one bundle download may bring; a longer reply fails. Well above any bundle.
  int64_t MaxBundleBytes = int64_t{512} << 20;
};

class SetupURLDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string HelpDeskURL;
  std::string PrivacyPolicyURL;
  std::string TermsOfUseURL;
};

class VersionCodeDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  int32_t VersionCode = 0;
  std::string GooglePlayStoreURL;
  std::string AppStoreURL;
};

class VersionDataAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string Version;
};

// Registers the five settings asset classes. Safe to call again.
void RegisterSettingsRecords(platform::RecordRegistry& records);
