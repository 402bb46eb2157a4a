#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/SettingsAssets.h"
#include "core/tables/TableManager.h"
#include "online/client/NetworkManager.h"
#include "platform/storage/Preferences.h"
#include "title/AppActions.h"
#include "title/BuiltInSetting.h"
#include "title/TitleServerStates.h"

void StartTitleState::StartState() {
  if (LocalizationManager* texts = LocalizationManager::Instance()) texts->LoadLocalizationAsset();
  if (TableManager* tables = TableManager::Instance()) tables->LoadTable();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGMEnum::Title);
  _titleManagerInterface->SetActiveLoginButtons(false);
  _titleManagerInterface->SetActiveTerms(false);
  _titleManagerInterface->SetActiveNickName(false);
  const platform::Preferences& preferences = platform::Preferences::Shared();
  _id = preferences.GetString("id", "");
  _platform = static_cast<PlatformType>(preferences.GetInt("platform", 0));
}

void StartTitleState::CheckEndState() {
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

void GameServerTimeState::OnReply(ErrorCode) {
  ChangeState(TitleStateEnum::GameServerStadiumState);
}

GameServerConnectState::GameServerConnectState() {
  if (auto asset = LoadBuiltInSetting<ServerDataAsset>("ServerDataAsset")) {
    _version = asset->ProtocolVersion;
    _ip = asset->IP;
    _port = asset->Port;
  }
}

void GameServerConnectState::StartState() {
  if (GameDataManager* data = GameDataManager::Instance()) data->InitServerData();
  if (NetworkManager* network = NetworkManager::Instance()) network->ConnectedToServer(_version, _ip, _port);
  _titleManagerInterface->SetMessage(TitleRow::kConnecting, true);
}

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
