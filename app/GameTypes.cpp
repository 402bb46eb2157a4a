/*
 * Calls the registration functions of the platform, the core, the online client and the four
 * scenes, platform first; a new scene's types need a call here.
 */
#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "lobby/LobbyTypes.h"
#include "online/client/OnlineClientTypes.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "race/RaceTypes.h"
#include "ready/ReadyTypes.h"
#include "title/TitleTypes.h"

void RegisterGameTypes() {
  platform::RegisterPlatformTypes();
  RegisterCoreTypes();
  // The registry that the calls below share.
  platform::TypeRegistry& types = platform::Types();
  RegisterOnlineClientTypes(types);
  RegisterTitleTypes(types);
  RegisterLobbyTypes(types);
  RegisterReadyTypes(types);
  RegisterRaceTypes(types);
}
