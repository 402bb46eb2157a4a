#pragma once

// The title's bundle download panel.
class IAssetBundleSubscriber {
 public:
  virtual ~IAssetBundleSubscriber() = default;
  virtual void RefreshCurrentFile() = 0;   // a new file starts downloading (SetCurrentFile)
  virtual void RefreshCurrentValue() = 0;  // the current file progressed (SetCurrentFileValue)
};
