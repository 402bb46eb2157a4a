#pragma once

#include <memory>
#include <string>

#include "title/ATitleState.h"
#include "title/BundleDownload.h"

// Brings the local bundles up to date with the bundle server before the title loads its texts and
// tables; a failed run offers retry (the whole run again) or quit.
class DownloadAssetBundleState : public ATitleState {
 public:
  DownloadAssetBundleState();  // reads AssetBundleDataAsset

  void StartState() override;
  void Update() override;
  void CheckEndState() override;

 private:
  std::string _url;
  int64_t _maxBundleBytes = 0;
  std::unique_ptr<BundleDownload> _downloadBundle;
  bool _isComplete = false;
};
