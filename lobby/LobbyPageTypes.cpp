#include "lobby/LobbyTypes.h"
#include "platform/engine/Reflection.h"

void RegisterLobbyPageTypes(platform::TypeRegistry&) {}
