/*
 * Connects a purchaser and the game-server client in both directions: the client gets a pointer to
 * the purchaser, and the purchaser gets two functions that send a transaction and read its result.
 */
#include "online/store/GameServerTransactionLink.h"

#include "online/client/NetworkManager.h"

Purchaser::TransactionLink LinkToGameServer(Purchaser& purchaser) {
  if (NetworkManager* network = NetworkManager::Instance()) network->SetStorePurchaser(&purchaser);
  // The client is looked up at each call instead of being captured, so the link holds no pointer
  // that could outlive it.
  return {[](const std::string& productID, const std::string& token) {
            if (NetworkManager* network = NetworkManager::Instance())
              network->OnRequestTransact(productID, token);
          },
          [] {
            // Once the application quits nothing will answer: the routine must not wait for ever.
            NetworkManager* network = NetworkManager::Instance();
            return network != nullptr ? network->NetworkErrorCode() : ErrorCode::UNKNOWN_ERR;
          }};
}

void UnlinkFromGameServer() {
  if (NetworkManager* network = NetworkManager::Instance()) network->SetStorePurchaser(nullptr);
}
