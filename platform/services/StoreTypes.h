#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeIds;  // the product's ID per store name, e.g. "GooglePlay"
};

// The products the game sells, handed to the store's initialisation. Made with the standard module.
class StoreConfiguration {
 public:
  StoreConfiguration& AddProduct(std::string id, ProductType type,
                                 std::map<std::string, std::string> storeIds = {}) {
    products_.push_back({std::move(id), type, std::move(storeIds)});
    return *this;
  }
  const std::vector<ProductDefinition>& Products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

struct Product {
  ProductDefinition definition;
  bool availableToPurchase = true;
};

// A purchase the store has completed and holds as pending until it is confirmed.
struct StorePurchase {
  std::string productId;
  std::string purchaseToken;
  std::string payload;
};

enum class StoreInitFailure { StoreUnavailable, AppNotKnown };

enum class PurchaseFailure {
  StoreNotReady,           // not initialised
  ProductUnavailable,      // unknown to the store or not for sale
  PurchaseAlreadyRunning,  // one purchase at a time
  AlreadyPending,          // the product's last purchase is not confirmed yet
  Cancelled,               // the player gave up
  Declined,                // the payment failed
};

// What the game answers to a completed purchase.
enum class PurchaseAnswer { Complete, Pending };

// The store's controller, handed to the listener once initialisation succeeds.
class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const std::vector<Product>& Products() const = 0;
  // Null when the store does not know the ID.
  virtual const Product* FindProduct(std::string_view id) const = 0;
  virtual void InitiatePurchase(const Product& product, std::string payload) = 0;
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// The store's extensions; the game asks nothing of them.
class IStoreExtensionProvider {
 public:
  virtual ~IStoreExtensionProvider() = default;
};

// The game's side of the store. Every call arrives on the main thread.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IStoreExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual PurchaseAnswer OnPurchaseCompleted(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailure reason) = 0;
};

}  // namespace platform
