/*
 * Runs one BundleDownload for each entry into the state: StartState makes it, Update steps it, and
 * CheckEndState picks the next state. A null _downloadBundle means that the run has ended, and
 * only then does _isComplete tell its result.
 */
#include "title/DownloadAssetBundleState.h"

#include "core/tables/SettingsAssets.h"
#include "platform/storage/AppFolders.h"
#include "title/BuiltInSetting.h"

DownloadAssetBundleState::DownloadAssetBundleState() {
  if (auto asset = LoadBuiltInSetting<AssetBundleDataAsset>("AssetBundleDataAsset")) {
    _url = asset->URL;
    _maxBundleBytes = asset->MaxBundleBytes;
  }
}

void DownloadAssetBundleState::StartState() {
  _isComplete = false;
  _downloadBundle = std::make_unique<BundleDownload>(*_titleManagerInterface, _url,
                                                     platform::PersistentDataFolder(), _maxBundleBytes);
}

void DownloadAssetBundleState::Update() {
  if (_downloadBundle != nullptr && !_downloadBundle->Step()) {
    // The result is read first, since the reset destroys the object that holds it.
    _isComplete = _downloadBundle->Succeeded();
    _downloadBundle.reset();
  }
}

void DownloadAssetBundleState::CheckEndState() {
  if (_downloadBundle != nullptr) return;
  if (_isComplete) {
    ChangeState(TitleStateEnum::StartTitleState);
    return;
  }
  ITitleManager* manager = _titleManagerInterface;
  manager->SetMessageBox(TitleRow::kDownloadFailed,
                         [manager] { manager->ChangeState(TitleStateEnum::DownloadAssetBundleState); });
  // The machine stops here, so the box is raised once and not every frame.
  ChangeState(TitleStateEnum::EndTitleState);
}
