/*
 * Registers the lobby's components, the page half first and the pop-up half second.
 */
#include "lobby/LobbyTypes.h"

void RegisterLobbyTypes(platform::TypeRegistry& registry) {
  RegisterLobbyPageTypes(registry);
  RegisterLobbyPopupTypes(registry);
}
