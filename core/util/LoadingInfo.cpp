/*
 * Stores the next scene's bundle and name in one call.
 */
#include "core/util/LoadingInfo.h"

void LoadingInfo::SetSceneName(std::string assetBundleName, std::string sceneName) {
  assetBundleName_ = std::move(assetBundleName);
  sceneName_ = std::move(sceneName);
}
