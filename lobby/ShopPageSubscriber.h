#pragma once

#include "core/data/GameEnums.h"
#include "platform/engine/Component.h"

class ILobbyManager;
class ILobbyNetworkManager;

class ShopPageSubscriber : public platform::Component {
 public:
  void Initalize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  void SetShopActive(ShopType shopType);
};
