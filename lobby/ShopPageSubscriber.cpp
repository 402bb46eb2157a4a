#include "lobby/ShopPageSubscriber.h"

void ShopPageSubscriber::Initalize(ILobbyManager*, ILobbyNetworkManager*) {}
void ShopPageSubscriber::SetShopActive(ShopType) {}
