#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/services/CompletionWorker.h"
#include "platform/services/PendingPurchases.h"
#include "platform/services/StandInScript.h"
#include "platform/services/StoreTypes.h"

namespace platform {

struct StoreScript {
  ScriptedOutcome initialize = ScriptedOutcome::Succeed;  // Cancel or Fail: initialisation fails
  ScriptedOutcome purchase = ScriptedOutcome::Succeed;    // Cancel: the player gives up; Fail: declined
  std::chrono::milliseconds delay{0};
  std::set<std::string> unavailableProducts;  // known to the store but not for sale
};

// The phone store: consumable products by ID, an asynchronous initialisation, purchases with a payload.
// A completed purchase stays pending, on disk, until it is confirmed; every initialisation delivers
// the pending ones again, so nothing paid for is lost to a crash or a refused transaction. One
// purchase runs at a time, and a product with a pending purchase cannot be bought again until that
// one is confirmed. Listener calls arrive on the main thread, never inside the call that caused them;
// the listener must outlive the store.
class Store final : public IStoreController, public IStoreExtensionProvider {
 public:
  static constexpr const char* kPendingFile = "store-pending.json";

  // Pending purchases are kept in `folder`.
  Store(PostToMain postToMain, const std::filesystem::path& folder, LineLogSink log = LogToStderr);

  void Initialize(const StoreConfiguration& configuration, IStoreListener& listener);
  bool IsInitialized() const { return initialized_; }

  const std::vector<Product>& Products() const override { return products_; }
  const Product* FindProduct(std::string_view id) const override;
  void InitiatePurchase(const Product& product, std::string payload) override;
  void ConfirmPendingPurchase(const Product& product) override;

  // Applies to every later call.
  void SetScript(StoreScript script) { script_ = std::move(script); }
  const std::vector<StorePurchase>& PendingPurchaseList() const { return pending_.All(); }

 private:
  void DeliverPending();
  void CompletePurchase(const std::string& productId, std::string payload);
  void FailPurchase(const Product& product, PurchaseFailure reason, std::chrono::milliseconds delay);

  LineLogSink log_;
  PendingPurchases pending_;
  StoreScript script_;
  IStoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  bool initialized_ = false;
  bool purchaseRunning_ = false;
  CompletionWorker worker_;
};

}  // namespace platform
