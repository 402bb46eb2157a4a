/*
 * Runs the opening steps of the title: connecting, checking the version, loading texts and tables,
 * and asking for the server's time. Each state starts its work in StartState or Send and names its
 * successor through ChangeState, so a good connection leads to CheckVersionState and a current
 * version to DownloadAssetBundleState. StartTitleState then needs the bundles in place, as it
 * loads their contents. When a connection or a table load fails, the machine is parked in
 * EndTitleState and the action of a message box sets it going again.
 */
#include <fmt/format.h>

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/SettingsAssets.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "online/client/NetworkManager.h"
#include "online/signin/OnlineLog.h"
#include "platform/content/BuiltinResources.h"
#include "platform/storage/Preferences.h"
#include "title/AppActions.h"
#include "title/BuiltInSetting.h"
#include "title/TitleServerStates.h"

// Loads and records, but decides nothing: CheckEndState judges the result. Both loaders run even
// when the first one fails, so one pass finds every broken bundle of the two.
void StartTitleState::StartState() {
  // A bundle whose tables do not load is not carried on with empty tables: its copy goes, and the
  // retry downloads it again.
  _brokenBundles.clear();
  const auto check = [this](const TableLoadReport& report, std::string_view bundle) {
    for (const std::string& error : report.errors) LogOnlineError(fmt::format("title: {}", error));
    // Errors are logged one by one, but the bundle is noted once per report: three errors in the
    // tables give three log lines and one name here.
    if (!report.Ok()) _brokenBundles.emplace_back(bundle);
  };
  if (LocalizationManager* texts = LocalizationManager::Instance())
    check(texts->LoadLocalizationAsset(), LocalizationManager::kBundleName);
  if (TableManager* tables = TableManager::Instance()) check(tables->LoadTable(), TableManager::kBundleName);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGMEnum::Title);
  _titleManagerInterface->SetActiveLoginButtons(false);
  _titleManagerInterface->SetActiveTerms(false);
  _titleManagerInterface->SetActiveNickName(false);
  const platform::Preferences& preferences = platform::Preferences::Shared();
  // The empty default is what tells CheckEndState that nobody has signed in on this device.
  _id = preferences.GetString("id", "");
  _platform = static_cast<PlatformType>(preferences.GetInt("platform", 0));
}

void StartTitleState::CheckEndState() {
  // Broken bundles are dealt with before the stored id is looked at, so no sign-in starts on
  // incomplete tables. The copies are discarded before the box offers its retry, so
  // DownloadAssetBundleState begins without them.
  if (!_brokenBundles.empty()) {
    for (const std::string& bundle : _brokenBundles) AssetBundleLoader::DiscardLocalCopy(bundle);
    ITitleManager* manager = _titleManagerInterface;
    manager->SetErrorMessage(ErrorCode::UNKNOWN_ERR);
    // The action runs later, from the box, and needs just the manager, so it captures that pointer
    // and not this state.
    manager->SetMessageBox(TitleRow::kDownloadFailed,
                           [manager] { manager->ChangeState(TitleStateEnum::DownloadAssetBundleState); });
    // Holds the machine still while the box is open; otherwise this check would go on to the
    // sign-in.
    ChangeState(TitleStateEnum::EndTitleState);
    return;
  }
  if (_id.empty()) {
    ChangeState(TitleStateEnum::ChooseLoginState);
    return;
  }
  if (GameDataManager* data = GameDataManager::Instance()) data->SetUserID(_id, _platform);
  ChangeState(TitleStateEnum::GameServerLoginState);
}

CheckVersionState::CheckVersionState() {
  if (auto asset = LoadBuiltInSetting<VersionCodeDataAsset>("VersionCodeDataAsset")) {
    _versionCode = asset->VersionCode;
    _googlePlayStoreURL = asset->GooglePlayStoreURL;
    _appStoreURL = asset->AppStoreURL;
  }
}

void CheckVersionState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestCheckVersion(_versionCode);
  _titleManagerInterface->SetMessage(TitleRow::kCheckingVersion, true);
}

// The reply's code is not used: the verdict rests on the version data held by GameDataManager.
// Without a GameDataManager the version counts as out of date.
void CheckVersionState::OnReply(ErrorCode) {
  _titleManagerInterface->SetMessage(TitleRow::kCheckingVersion, false);
  GameDataManager* data = GameDataManager::Instance();
  if (data != nullptr && data->iVersionData().IsCurrentVersion()) {
    ChangeState(TitleStateEnum::DownloadAssetBundleState);
    return;
  }
  // Out of date: the store page, then the end. The machine stops so that nothing runs meanwhile.
  OpenURL(_googlePlayStoreURL);
  ChangeState(TitleStateEnum::EndTitleState);
  QuitApplication();
}

void GameServerTimeState::Send() {
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestGetServerTime();
  _titleManagerInterface->SetMessage(TitleRow::kServerData, true);
}

// Moves on whatever the code says.
void GameServerTimeState::OnReply(ErrorCode) {
  ChangeState(TitleStateEnum::GameServerStadiumState);
}

GameServerConnectState::GameServerConnectState() {
  if (auto asset = LoadBuiltInSetting<ServerDataAsset>("ServerDataAsset")) {
    _version = asset->ProtocolVersion;
    _ip = asset->IP;
    _port = asset->Port;
    _tls.enabled = asset->UseTls;
    _tls.serverName = asset->TlsServerName;
    if (!asset->TlsCaFile.empty()) {
      const std::filesystem::path ca(asset->TlsCaFile);
      // A relative name is taken from the built-in resources folder, an absolute one is kept:
      // "certs/ca.pem" becomes Folder()/certs/ca.pem, while "/etc/ca.pem" stays as it is. An empty
      // name leaves caFile at its default.
      _tls.caFile = (ca.is_absolute() ? ca : platform::BuiltInResources::Folder() / ca).string();
    }
  }
}

void GameServerConnectState::StartState() {
  if (GameDataManager* data = GameDataManager::Instance()) data->InitServerData();
  if (NetworkManager* network = NetworkManager::Instance()) {
    // The TLS settings go in before the connect call, so that they are in place when the
    // connection is opened.
    network->SetTls(_tls);
    network->ConnectedToServer(_version, _ip, _port);
  }
  _titleManagerInterface->SetMessage(TitleRow::kConnecting, true);
}

// Reads the result of the attempt from one number: below 0 there is no result yet, 0 is a
// connection, above 0 a failure. So -1 returns and waits for a later check, 0 goes on to
// CheckVersionState, and 2 shows the box whose action enters this state again.
void GameServerConnectState::CheckEndState() {
  NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr || network->ConnectErrorType() < 0) return;
  _titleManagerInterface->SetMessage(TitleRow::kConnecting, false);
  if (network->ConnectErrorType() == 0) {
    ChangeState(TitleStateEnum::CheckVersionState);
    return;
  }
  ITitleManager* manager = _titleManagerInterface;
  manager->SetMessageBox(TitleRow::kConnectFailed,
                         [manager] { manager->ChangeState(TitleStateEnum::GameServerConnectState); });
  ChangeState(TitleStateEnum::EndTitleState);
}
