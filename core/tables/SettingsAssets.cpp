/*
 * Registers the settings asset classes with the record registry, pairing each field name used in
 * content with the member that receives it. The classes are independent of each other, and none is
 * nested in another.
 */
#include "core/tables/SettingsAssets.h"

void RegisterSettingsRecords(platform::RecordRegistry& records) {
  records.Register<ServerDataAsset>("ServerDataAsset")
      .Field("ProtocolVersion", &ServerDataAsset::ProtocolVersion)
      .Field("IP", &ServerDataAsset::IP)
      .Field("Port", &ServerDataAsset::Port)
      .Field("UseTls", &ServerDataAsset::UseTls)
      .Field("TlsCaFile", &ServerDataAsset::TlsCaFile)
      .Field("TlsServerName", &ServerDataAsset::TlsServerName);
  // MaxBundleBytes is 64-bit and counts bytes, not megabytes: its initial value of 512 shifted
  // left by 20 is 536870912.
  records.Register<AssetBundleDataAsset>("AssetBundleDataAsset")
      .Field("URL", &AssetBundleDataAsset::URL)
      .Field("MaxBundleBytes", &AssetBundleDataAsset::MaxBundleBytes);
  records.Register<SetupURLDataAsset>("SetupURLDataAsset")
      .Field("HelpDeskURL", &SetupURLDataAsset::HelpDeskURL)
      .Field("PrivacyPolicyURL", &SetupURLDataAsset::PrivacyPolicyURL)
      .Field("TermsOfUseURL", &SetupURLDataAsset::TermsOfUseURL);
  // VersionCode is an integer here, while Version in the class below is text, so the two cannot be
  // compared directly.
  records.Register<VersionCodeDataAsset>("VersionCodeDataAsset")
      .Field("VersionCode", &VersionCodeDataAsset::VersionCode)
      .Field("GooglePlayStoreURL", &VersionCodeDataAsset::GooglePlayStoreURL)
      .Field("AppStoreURL", &VersionCodeDataAsset::AppStoreURL);
  records.Register<VersionDataAsset>("VersionDataAsset").Field("Version", &VersionDataAsset::Version);
}
