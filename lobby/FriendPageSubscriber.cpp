#include "lobby/FriendPageSubscriber.h"

void FriendPageSubscriber::Initialize(ILobbyManager*, ILobbyNetworkManager*) {}
