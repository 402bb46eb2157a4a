/*
 * Enters the lobby and paddock request wrappers in the type registry, each under its class name
 * and with one field, the root of its indicator.
 */
#include "online/client/OnlineClientTypes.h"

#include "online/client/LobbyNetworkManager.h"
#include "online/client/ReadyNetworkManager.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"

void RegisterOnlineClientTypes(platform::TypeRegistry& registry) {
  registry.Register<LobbyNetworkManager>("LobbyNetworkManager")
      .Field("_indicatorRoot", &LobbyNetworkManager::_indicatorRoot);
  registry.Register<ReadyNetworkManager>("ReadyNetworkManager")
      .Field("_indicatorRoot", &ReadyNetworkManager::_indicatorRoot);
}
