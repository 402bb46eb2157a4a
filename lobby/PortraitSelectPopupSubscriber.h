#pragma once

#include "platform/engine/Component.h"

class ILobbyNetworkManager;

class PortraitSelectPopupSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyNetworkManager* lobbyNetworkManager);
};
