#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameEnums.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/util/DontDestorySingleton.h"
#include "online/client/IStorePurchaser.h"
#include "online/store/GooglePayment.h"
#include "platform/engine/Routine.h"
#include "platform/services/Store.h"

// Sells the shop's cash products through the phone's store. A completed purchase stays pending at the
// store and is queued here; the transaction routine hands each queued purchase to the game server,
// one at a time, and the purchase is confirmed at the store only once the server has credited it (its
// transaction succeeded, or the server had already taken it). A refused transaction leaves the purchase
// pending: the store delivers it again at the next start, so nothing paid for is lost. Main thread only.
class Purchaser : public DontDestorySingleton<Purchaser>,
                  public IStorePurchaser,
                  public platform::IStoreListener {
 public:
  // How the transaction reaches the game server: send one, and read the shared result code (-1 while
  // the reply has not come).
  struct TransactionLink {
    std::function<void(const std::string& productID, const std::string& token)> send;
    std::function<ErrorCode()> result;
  };
  using StoreFactory = std::function<std::unique_ptr<platform::Store>()>;
  using ShopRows = std::function<std::vector<std::shared_ptr<const IShopProperty>>()>;

  Purchaser();
  ~Purchaser() override;

  // Where the store comes from (the phone's store over the persistent-data folder unless set) and the
  // shop rows that name the products (the shop table unless set); both are read when a purchaser is
  // made. An empty function restores the default.
  static void SetStoreFactory(StoreFactory factory) { storeFactory_ = std::move(factory); }
  static void SetShopRows(ShopRows rows) { shopRows_ = std::move(rows); }
  // Replaces the link to the game server; without one, InitializePurchasing links to the game-server
  // client.
  void SetTransactionLink(TransactionLink link) { _link = std::move(link); }

  // Starts the store's initialisation unless it is initialised; answered later through the callbacks.
  void InitializePurchasing();
  bool IsInit() const { return _isInit; }
  bool IsInitialized() const { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

  // Starts the store purchase with the server's payload when the store is initialised and sells the
  // product; otherwise does nothing.
  void BuyProductID(const std::string& productId, const std::string& payload) override;
  // The game server credited the transaction of this product: confirms it at the store. A product whose
  // transaction was not sent in this run is left pending.
  void ConfirmPendingPurchase(const std::string& productId) override;

  const std::vector<std::string>& ProductIDList() const { return _productIDList; }
  const std::vector<GooglePayment>& GooglePaymentList() const { return _googlePaymentList; }
  bool IsTransacting() const { return _transaction.IsRunning(); }

  void OnInitialized(platform::IStoreController& controller,
                     platform::IStoreExtensionProvider& extensions) override;
  void OnInitializeFailed(platform::StoreInitFailure reason) override;
  platform::PurchaseAnswer OnPurchaseCompleted(const platform::StorePurchase& purchase) override;
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailure reason) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine RequestTransact();
  void StartTransactions();
  void Confirm(const std::string& productId);

  platform::IStoreController* m_StoreController = nullptr;
  platform::IStoreExtensionProvider* m_StoreExtensionProvider = nullptr;
  std::vector<std::string> _productIDList;
  std::vector<GooglePayment> _googlePaymentList;
  bool _isInit = false;

  std::unique_ptr<platform::Store> _store;
  TransactionLink _link;
  bool _linkedToGameServer = false;
  platform::RoutineHandle _transaction;
  // Products whose transaction went to the server in this run and that are not confirmed yet.
  std::vector<std::string> _sentProductIDs;

  static inline StoreFactory storeFactory_;
  static inline ShopRows shopRows_;
};
