#include "online/client/OnlineClientTypes.h"

#include "online/client/LobbyNetworkManager.h"
#include "online/client/ReadyNetworkManager.h"
#include "platform/engine/reflection.hpp"
#include "platform/engine/transform.hpp"

void RegisterOnlineClientTypes(platform::TypeRegistry& registry) {
  registry.Register<LobbyNetworkManager>("LobbyNetworkManager")
      .Field("_indicatorRoot", &LobbyNetworkManager::_indicatorRoot);
  registry.Register<ReadyNetworkManager>("ReadyNetworkManager")
      .Field("_indicatorRoot", &ReadyNetworkManager::_indicatorRoot);
}
