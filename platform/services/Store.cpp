/*
 * Takes the catalogue and purchases through their scripted course, with the outcome chosen in the
 * call and the listener told later on the main thread. Initialize must come first: it sets the
 * listener, and its completion fills the catalogue and delivers what is pending. A purchase then
 * ends in CompletePurchase or FailPurchase, and leaves the pending list by the listener's answer
 * or by ConfirmPendingPurchase.
 */
#include "platform/services/Store.h"

#include <algorithm>

#include "platform/services/InstallId.h"

namespace platform {

Store::Store(PostToMain postToMain, const std::filesystem::path& folder, LineLogSink log)
    : log_(log), pending_(folder / kPendingFile, std::move(log)), worker_(std::move(postToMain)) {}

void Store::Initialize(const StoreConfiguration& configuration, IStoreListener& listener) {
  std::vector<Product> products;
  for (const ProductDefinition& definition : configuration.Products()) {
    // A product not for sale stays in the catalogue, marked, so FindProduct still returns it.
    bool available = script_.unavailableProducts.count(definition.id) == 0;
    products.push_back({definition, available});
  }
  bool success = script_.initialize == ScriptedOutcome::Succeed;
  // Set at once, so a purchase tried before initialisation completes can still be reported as
  // StoreNotReady.
  listener_ = &listener;
  worker_.CompleteOnMain(script_.delay, [this, &listener, success, products = std::move(products)]() mutable {
    if (!success) {
      listener.OnInitializeFailed(StoreInitFailure::StoreUnavailable);
      return;
    }
    // The catalogue and the flag are set before the listener is called, as it may start a purchase
    // from inside OnInitialized. Delivery comes last because it looks products up in the
    // catalogue.
    products_ = std::move(products);
    initialized_ = true;
    listener.OnInitialized(*this, *this);
    DeliverPending();
  });
}

void Store::DeliverPending() {
  // A snapshot: the listener may confirm purchases while they are being delivered.
  std::vector<StorePurchase> pending = pending_.All();
  for (const StorePurchase& purchase : pending) {
    if (FindProduct(purchase.productId) == nullptr) continue;  // kept until a catalogue knows it again
    // If the listener has already confirmed the purchase inside the call, Remove finds nothing and
    // does no harm.
    if (listener_->OnPurchaseCompleted(purchase) == PurchaseAnswer::Complete)
      pending_.Remove(purchase.productId);
  }
}

const Product* Store::FindProduct(std::string_view id) const {
  auto found = std::find_if(products_.begin(), products_.end(),
                            [&](const Product& product) { return product.definition.id == id; });
  return found == products_.end() ? nullptr : &*found;
}

void Store::InitiatePurchase(const Product& product, std::string payload) {
  const Product* known = initialized_ ? FindProduct(product.definition.id) : nullptr;
  if (!initialized_) {
    FailPurchase(product, PurchaseFailure::StoreNotReady, {});
  } else if (known == nullptr || !known->availableToPurchase) {
    FailPurchase(product, PurchaseFailure::ProductUnavailable, {});
  } else if (purchaseRunning_) {
    FailPurchase(product, PurchaseFailure::PurchaseAlreadyRunning, {});
  } else if (pending_.Find(product.definition.id) != nullptr) {
    FailPurchase(product, PurchaseFailure::AlreadyPending, {});
  } else if (script_.purchase == ScriptedOutcome::Succeed) {
    // Set here and not in the completion, so with a delay of 500 ms a second purchase of an
    // available product that is not pending, 100 ms later, is refused as PurchaseAlreadyRunning.
    purchaseRunning_ = true;
    worker_.CompleteOnMain(script_.delay,
                           [this, id = product.definition.id, payload = std::move(payload)]() mutable {
                             CompletePurchase(id, std::move(payload));
                           });
  } else {
    purchaseRunning_ = true;
    bool cancelled = script_.purchase == ScriptedOutcome::Cancel;
    FailPurchase(product, cancelled ? PurchaseFailure::Cancelled : PurchaseFailure::Declined, script_.delay);
  }
}

void Store::CompletePurchase(const std::string& productId, std::string payload) {
  // Cleared before the listener is called, so that it can start the next purchase from its
  // callback.
  purchaseRunning_ = false;
  // On disk before the game hears of it, so a crash in between cannot lose the purchase.
  pending_.Add({productId, RandomHex128(), std::move(payload)});
  // A copy, since the listener may confirm the purchase during the call, which erases the stored
  // one.
  StorePurchase purchase = *pending_.Find(productId);
  if (listener_->OnPurchaseCompleted(purchase) == PurchaseAnswer::Complete) pending_.Remove(productId);
}

void Store::FailPurchase(const Product& product, PurchaseFailure reason, std::chrono::milliseconds delay) {
  // Only these two reasons end a purchase that had set the flag. A refusal such as
  // PurchaseAlreadyRunning must leave it alone, or it would release the purchase still under way.
  bool endsRunningPurchase = reason == PurchaseFailure::Cancelled || reason == PurchaseFailure::Declined;
  worker_.CompleteOnMain(delay, [this, product, reason, endsRunningPurchase] {
    if (endsRunningPurchase) purchaseRunning_ = false;
    if (listener_ != nullptr) listener_->OnPurchaseFailed(product, reason);
  });
}

void Store::ConfirmPendingPurchase(const Product& product) {
  if (!pending_.Remove(product.definition.id) && log_) {
    log_("store: no pending purchase of product " + product.definition.id + " to confirm");
  }
}

}  // namespace platform
