#include "lobby/LobbyTypes.h"
#include "platform/engine/Reflection.h"

void RegisterLobbyPopupTypes(platform::TypeRegistry&) {}
