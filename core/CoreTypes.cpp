/*
 * Fills the two process-wide registries, first the component types and then the data records. Most
 * groups are added by their own functions, which receive the registry to fill; LoadingManager
 * alone is described in place.
 */
#include "core/CoreTypes.h"

#include "core/horse/HorseSoundTypes.h"
#include "core/tables/LocalizationAssets.h"
#include "core/tables/LocalizationLabels.h"
#include "core/tables/PropertyAssets.h"
#include "core/tables/SettingsAssets.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/LoadingManager.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/content/Records.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Texture.h"

void RegisterCoreTypes() {
  platform::TypeRegistry& types = platform::Types();
  RegisterCoreUiTypes(types);
  RegisterLocalizationLabels(types);
  RegisterHorseAndSoundTypes(types);
  // Each field pairs a string key with a member pointer, so renaming the member in C++ leaves the
  // key as it was.
  types.Register<LoadingManager>("LoadingManager")
      .Field("_loadingImage", &LoadingManager::_loadingImage)
      .Field("_errorBoxRoot", &LoadingManager::_errorBoxRoot)
      .Field("_loadingTextures", &LoadingManager::_loadingTextures);

  platform::RecordRegistry& records = platform::Records();
  RegisterTableRecords(records);
  RegisterLocalizationRecords(records);
  RegisterSettingsRecords(records);
  RegisterTrackRecords(records);
}
