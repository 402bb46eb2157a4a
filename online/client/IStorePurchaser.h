#pragma once

#include <string>

// The store side of a purchase as the game-server client sees it: the payload reply starts a purchase,
// the transaction reply confirms it.
class IStorePurchaser {
 public:
  virtual ~IStorePurchaser() = default;
  virtual void BuyProductID(const std::string& productID, const std::string& payload) = 0;
  virtual void ConfirmPendingPurchase(const std::string& productID) = 0;
};
