#include "lobby/PortraitSelectPopupSubscriber.h"

void PortraitSelectPopupSubscriber::Initialize(ILobbyNetworkManager*) {}
