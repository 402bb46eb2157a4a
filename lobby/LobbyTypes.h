#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the lobby's components with the registry that wires scenes and templates. Safe to call
// again.
void RegisterLobbyTypes(platform::TypeRegistry& registry);

// The two halves it calls: the manager, top bar, main, mail and payout pages; the friend and shop
// pages and the pop-ups.
void RegisterLobbyPageTypes(platform::TypeRegistry& registry);
void RegisterLobbyPopupTypes(platform::TypeRegistry& registry);
