#pragma once

#include "platform/engine/Component.h"

class ILobbyManager;
class ILobbyNetworkManager;

class SetupPopupSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
};
