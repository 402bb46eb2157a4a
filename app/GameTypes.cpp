#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "online/client/OnlineClientTypes.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "title/TitleTypes.h"

void RegisterGameTypes() {
  platform::RegisterPlatformTypes();
  RegisterCoreTypes();
  platform::TypeRegistry& types = platform::Types();
  RegisterOnlineClientTypes(types);
  RegisterTitleTypes(types);
}
