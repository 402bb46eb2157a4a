#pragma once

#include <string>

// The hand-off to the scene "Loading": the bundle that holds the next scene and its name. Empty until
// the first hand-off; keeps its last values afterwards.
class LoadingInfo {
 public:
  static const std::string& AssetBundleName() { return assetBundleName_; }
  static void SetAssetBundleName(std::string value) { assetBundleName_ = std::move(value); }
  static const std::string& SceneName() { return sceneName_; }
  static void SetSceneName(std::string value) { sceneName_ = std::move(value); }

  static void SetSceneName(std::string assetBundleName, std::string sceneName);

 private:
  static inline std::string assetBundleName_;
  static inline std::string sceneName_;
};
