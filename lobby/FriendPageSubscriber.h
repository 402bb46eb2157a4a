#pragma once

#include "platform/engine/Component.h"

class ILobbyManager;
class ILobbyNetworkManager;

class FriendPageSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
};
