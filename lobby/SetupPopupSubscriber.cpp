#include "lobby/SetupPopupSubscriber.h"

void SetupPopupSubscriber::Initialize(ILobbyManager*, ILobbyNetworkManager*) {}
