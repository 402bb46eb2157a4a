#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/services/ServiceLog.h"
#include "platform/services/StoreTypes.h"

namespace platform {

// The store's unconfirmed purchases, kept in a JSON file that is rewritten atomically on every change.
// A missing file holds none; an unreadable one is logged and read as none.
class PendingPurchases {
 public:
  PendingPurchases(std::filesystem::path file, LineLogSink log);

  const std::vector<StorePurchase>& All() const { return purchases_; }
  const StorePurchase* Find(std::string_view productId) const;
  void Add(StorePurchase purchase);
  // Removes the product's pending purchase; false when it had none.
  bool Remove(std::string_view productId);

 private:
  void Save() const;

  std::filesystem::path file_;
  LineLogSink log_;
  std::vector<StorePurchase> purchases_;
};

}  // namespace platform
