/*
 * Runs a cash purchase from the product list to the store's confirmation. Awake collects the
 * product IDs, InitializePurchasing hands them to the store, and the store's callbacks supply the
 * controller that buying and confirming need. A completed purchase joins the queue, which one
 * coroutine works through by sending an entry and waiting for the shared result code. Confirmation
 * goes through Confirm, which accepts only products recorded as sent.
 */
#include "online/store/Purchaser.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/tables/TableManager.h"
#include "online/signin/OnlineLog.h"
#include "online/store/GameServerTransactionLink.h"
#include "platform/engine/Engine.h"
#include "platform/storage/AppFolders.h"

namespace {

std::unique_ptr<platform::Store> MakePhoneStore() {
  // The callback shares ownership of the queue, so a job the store posts late still finds it
  // alive.
  std::shared_ptr<platform::MainThreadQueue> queue = platform::Engine::Current().MainThreadQueueHandle();
  return std::make_unique<platform::Store>(
      [queue](std::function<void()> job) { queue->Post(std::move(job)); }, platform::PersistentDataFolder(),
      LogOnlineWarning);
}

}  // namespace

Purchaser::Purchaser() = default;
Purchaser::~Purchaser() = default;

void Purchaser::Awake() {
  std::vector<std::shared_ptr<const IShopProperty>> rows;
  if (shopRows_) {
    rows = shopRows_();
  } else if (TableManager* tables = TableManager::Instance()) {
    rows = tables->ShopProperties();
  }
  // A cash product's store ID is its shop index in decimal.
  for (const std::shared_ptr<const IShopProperty>& row : rows) {
    // Rows without a cash price are left out; a priced row with index 12 becomes product "12".
    if (row->PriceInCash() > 0.0f) _productIDList.push_back(std::to_string(row->Index()));
  }
}

void Purchaser::OnDestroy() {
  // Only a link made by InitializePurchasing is undone here; one supplied through
  // SetTransactionLink is not ours to detach. Unlinking comes first so that the client no longer
  // points at a purchaser being torn down.
  if (_linkedToGameServer) UnlinkFromGameServer();
  _googlePaymentList.clear();
  _productIDList.clear();
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  if (!_link.send) {
    _link = LinkToGameServer(*this);
    _linkedToGameServer = true;
  }
  // The store is kept after a failed initialisation, so a further call initialises the same one
  // again.
  if (!_store) _store = storeFactory_ ? storeFactory_() : MakePhoneStore();
  platform::StoreConfiguration configuration;
  for (const std::string& productID : _productIDList) {
    configuration.AddProduct(productID, platform::ProductType::Consumable,
                             {{"AppleAppStore", productID}, {"GooglePlay", productID}});
  }
  _store->Initialize(configuration, *this);
}

void Purchaser::OnInitialized(platform::IStoreController& controller,
                              platform::IStoreExtensionProvider& extensions) {
  // Both pointers are borrowed from the store. IsInitialized needs the two of them, so purchases
  // are possible from here on.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  _isInit = true;
}

void Purchaser::OnInitializeFailed(platform::StoreInitFailure) {
  LogOnlineWarning("store: the store did not initialise; cash products are not sold until it does");
  // Means that the store has answered, not that it works: IsInit becomes true while IsInitialized
  // stays false, and InitializePurchasing can still be tried again.
  _isInit = true;
}

void Purchaser::BuyProductID(const std::string& productId, const std::string& payload) {
  if (!IsInitialized()) {
    LogOnlineWarning("store: a purchase was asked for before the store was ready");
    return;
  }
  const platform::Product* product = m_StoreController->FindProduct(productId);
  if (product == nullptr || !product->availableToPurchase) {
    LogOnlineWarning(fmt::format("store: product {} is not for sale", productId));
    return;
  }
  m_StoreController->InitiatePurchase(*product, payload);
}

platform::PurchaseAnswer Purchaser::OnPurchaseCompleted(const platform::StorePurchase& purchase) {
  // Compared by purchase token, not product, so the same purchase delivered twice is queued once
  // while two purchases of one product are both kept.
  const bool queued =
      std::any_of(_googlePaymentList.begin(), _googlePaymentList.end(),
                  [&](const GooglePayment& payment) { return payment.token_ == purchase.purchaseToken; });
  if (!queued) _googlePaymentList.emplace_back(purchase.productId, purchase.purchaseToken);
  StartTransactions();
  // Pending even for a purchase already queued: the store is told of completion only through
  // Confirm.
  return platform::PurchaseAnswer::Pending;
}

// A failed purchase was never queued, so there is nothing to undo.
void Purchaser::OnPurchaseFailed(const platform::Product&, platform::PurchaseFailure) {}

void Purchaser::StartTransactions() {
  // One run at a time, because the result code is shared and two transactions could not tell their
  // replies apart. A run in progress picks up the new entry itself.
  if (_transaction.IsRunning()) return;
  _transaction = StartCoroutine(RequestTransact());
}

platform::Routine Purchaser::RequestTransact() {
  if (!_link.send || !_link.result) co_return;
  // The count is read at every step: purchases completed meanwhile are sent by this run too.
  for (std::size_t next = 0; next < _googlePaymentList.size(); ++next) {
    // A copy, since a purchase completed during the wait can grow the list and move its elements.
    const GooglePayment payment = _googlePaymentList[next];
    // Recorded before sending, because Confirm looks here and would otherwise leave the credited
    // product pending.
    _sentProductIDs.push_back(payment.productID_);
    _link.send(payment.productID_, payment.token_);
    co_await platform::WaitUntil{[this] { return _link.result() != ErrorCode::None; }};
    const ErrorCode result = _link.result();
    // This case is confirmed here; for OK the routine does nothing itself, as that confirmation
    // arrives through ConfirmPendingPurchase.
    if (result == ErrorCode::ARLEADY_TRANSACTED) {
      Confirm(payment.productID_);  // credited by an earlier run whose confirmation never happened
    } else if (result != ErrorCode::OK) {
      LogOnlineWarning(fmt::format("store: the transaction of product {} was refused ({}); it stays pending",
                                   payment.productID_, static_cast<int32_t>(result)));
    }
  }
  // Cleared only at the end, so that entries already sent still block duplicates during the run.
  // With two queued and a third arriving during the second wait, the size is 3 at the next test
  // and the third is sent too. Nothing suspends between the last test and this line, so no entry
  // is dropped unsent.
  _googlePaymentList.clear();
}

void Purchaser::ConfirmPendingPurchase(const std::string& productId) {
  Confirm(productId);
}

void Purchaser::Confirm(const std::string& productId) {
  auto sent = std::find(_sentProductIDs.begin(), _sentProductIDs.end(), productId);
  if (sent == _sentProductIDs.end()) {
    LogOnlineWarning(fmt::format("store: product {} has no transaction in flight; left pending", productId));
    return;
  }
  // Removes one entry only: a product sent twice needs two confirmations, and a repeated
  // confirmation for a single transaction finds nothing and stops above.
  _sentProductIDs.erase(sent);
  const platform::Product* product = IsInitialized() ? m_StoreController->FindProduct(productId) : nullptr;
  if (product == nullptr) {
    LogOnlineWarning(fmt::format("store: product {} is unknown to the store; left pending", productId));
    return;
  }
  m_StoreController->ConfirmPendingPurchase(*product);
}
