/*
 * Runs the store against scripted outcomes and checks what its listener hears about
 * initialisation, purchases and failures. The store posts its answers to the fixture's queue, and
 * the listener records them when the test pumps. Purchases the listener answers as pending are
 * kept in a file in the fixture's folder. Opening a second store on that folder therefore acts as
 * a restart of the game, and several tests rely on this to see what is delivered again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MainQueue.h"
#include "platform/services/Store.h"
#include "platform/storage/TextFiles.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Records what the store tells the game, and answers completed purchases as told.
class RecordingListener : public IStoreListener {
 public:
  void OnInitialized(IStoreController& given, IStoreExtensionProvider&) override { controller = &given; }
  void OnInitializeFailed(StoreInitFailure reason) override { initFailure = reason; }
  // The answer is read at delivery, so a test can change it between two purchases to have one kept
  // and the next one finished.
  PurchaseAnswer OnPurchaseCompleted(const StorePurchase& purchase) override {
    completed.push_back(purchase);
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailure reason) override {
    failed.emplace_back(product.definition.id, reason);
  }
  // True after either outcome, so a helper can wait for initialisation without knowing whether it
  // will succeed.
  bool Answered() const { return controller != nullptr || initFailure.has_value(); }

  IStoreController* controller = nullptr;
  std::optional<StoreInitFailure> initFailure;
  std::vector<StorePurchase> completed;
  std::vector<std::pair<std::string, PurchaseFailure>> failed;
  // Pending by default, so a purchase stays in the store's pending list until a test confirms it
  // or sets Complete beforehand.
  PurchaseAnswer answer = PurchaseAnswer::Pending;
};

StoreConfiguration ShopProducts() {
  StoreConfiguration configuration;
  // Each id doubles as its own id in both stores, so product 3 is looked up as 3 under GooglePlay
  // too.
  for (const char* id : {"3", "4", "7"}) {
    configuration.AddProduct(id, ProductType::Consumable, {{"AppleAppStore", id}, {"GooglePlay", id}});
  }
  return configuration;
}

class StoreTest : public ::testing::Test {
 protected:
  // The script goes in before Initialize because it decides that outcome as well. Callers declare
  // the listener before the store they receive, so the listener is destroyed after it.
  std::unique_ptr<Store> OpenStore(RecordingListener& listener, const StoreScript& script = {}) {
    auto store = std::make_unique<Store>(queue_.Poster(), folder_.Path(),
                                         [this](std::string_view line) { log_.emplace_back(line); });
    store->SetScript(script);
    store->Initialize(ShopProducts(), listener);
    EXPECT_FALSE(listener.Answered());  // never inside the call
    EXPECT_TRUE(queue_.PumpUntil([&] { return listener.Answered(); }));
    return store;
  }

  void Buy(Store& store, RecordingListener& listener, const std::string& id, const std::string& payload) {
    // Counts completed and failed together, so the wait ends whichever way the purchase goes. With
    // one completed and none failed before the call, it waits for a total of two.
    size_t answers = listener.completed.size() + listener.failed.size();
    // Stands in for an id that is not in the catalogue, such as 99, so the request still reaches
    // the store and its refusal can be tested.
    Product product{{id, ProductType::Consumable, {}}, true};
    store.InitiatePurchase(store.FindProduct(id) != nullptr ? *store.FindProduct(id) : product, payload);
    EXPECT_EQ(listener.completed.size() + listener.failed.size(), answers);
    EXPECT_TRUE(
        queue_.PumpUntil([&] { return listener.completed.size() + listener.failed.size() > answers; }));
  }

  MainQueue queue_;
  TempFolder folder_;
  std::vector<std::string> log_;
};

TEST_F(StoreTest, InitialisationAnswersWithTheCatalogueOrAReason) {
  RecordingListener ok;
  StoreScript script;
  script.unavailableProducts = {"4"};
  auto store = OpenStore(ok, script);
  ASSERT_EQ(ok.controller, store.get());
  EXPECT_TRUE(store->IsInitialized());
  // The unavailable product stays in the catalogue: three products are listed, and 4 is only
  // marked as not for sale.
  ASSERT_EQ(store->Products().size(), 3u);
  EXPECT_TRUE(store->FindProduct("3")->availableToPurchase);
  EXPECT_FALSE(store->FindProduct("4")->availableToPurchase);
  EXPECT_EQ(store->FindProduct("3")->definition.storeIds.at("GooglePlay"), "3");
  EXPECT_EQ(store->FindProduct("99"), nullptr);

  RecordingListener failed;
  script.initialize = ScriptedOutcome::Fail;
  auto failedStore = OpenStore(failed, script);
  EXPECT_EQ(failed.initFailure, StoreInitFailure::StoreUnavailable);
  EXPECT_FALSE(failedStore->IsInitialized());

  RecordingListener empty;
  Store emptyStore(queue_.Poster(), folder_.Path());
  // An empty catalogue is no error: the listener must still be given a controller.
  emptyStore.Initialize(StoreConfiguration(), empty);
  ASSERT_TRUE(queue_.PumpUntil([&] { return empty.Answered(); }));
  EXPECT_NE(empty.controller, nullptr);
}

TEST_F(StoreTest, APurchaseCompletesWithItsTokenAndPayload) {
  RecordingListener listener;
  auto store = OpenStore(listener);
  Buy(*store, listener, "3", "server-payload-1");
  ASSERT_EQ(listener.completed.size(), 1u);
  // Taken as a copy, because the next Buy appends to the vector and may move its elements, which
  // would leave a reference dangling.
  const StorePurchase purchase = listener.completed[0];
  EXPECT_EQ(purchase.productId, "3");
  EXPECT_EQ(purchase.payload, "server-payload-1");
  EXPECT_EQ(purchase.purchaseToken.size(), 32u);
  ASSERT_EQ(store->PendingPurchaseList().size(), 1u);  // answered pending

  listener.answer = PurchaseAnswer::Complete;
  Buy(*store, listener, "4", "server-payload-2");
  ASSERT_EQ(listener.completed.size(), 2u);
  EXPECT_NE(listener.completed[1].purchaseToken, purchase.purchaseToken);
  // The one entry left is product 3 from the first purchase; product 4 was answered as complete
  // and adds nothing.
  EXPECT_EQ(store->PendingPurchaseList().size(), 1u);  // answered complete: not kept
}

TEST_F(StoreTest, AnUnconfirmedPurchaseIsDeliveredAgainAfterARestartAndAConfirmedOneNever) {
  // Declared outside the scopes so that the token of the first run can be compared after that
  // store is gone. Each scope below is one run of the game on the same folder.
  StorePurchase bought;
  {
    RecordingListener listener;
    auto store = OpenStore(listener);
    Buy(*store, listener, "7", "payload-7");
    ASSERT_EQ(listener.completed.size(), 1u);
    bought = listener.completed[0];
  }
  {
    RecordingListener listener;
    auto store = OpenStore(listener);
    // Nothing was bought in this run. The purchase must already have been delivered by the time
    // OpenStore sees the answer to initialisation.
    ASSERT_EQ(listener.completed.size(), 1u);
    EXPECT_EQ(listener.completed[0].productId, "7");
    EXPECT_EQ(listener.completed[0].purchaseToken, bought.purchaseToken);
    EXPECT_EQ(listener.completed[0].payload, "payload-7");
    // The server refused the transaction: nothing is confirmed, so the next start brings it again.
  }
  {
    RecordingListener listener;
    auto store = OpenStore(listener);
    ASSERT_EQ(listener.completed.size(), 1u);
    // Confirming goes by product, not by token, and must empty the list at once, with no pumping
    // in between.
    store->ConfirmPendingPurchase(*store->FindProduct("7"));
    EXPECT_TRUE(store->PendingPurchaseList().empty());
  }
  RecordingListener listener;
  auto store = OpenStore(listener);
  // The confirmation has to survive the restart too, so this run starts with no delivery.
  EXPECT_TRUE(listener.completed.empty());
  Buy(*store, listener, "7", "payload-again");  // a confirmed product can be bought again
  EXPECT_EQ(listener.completed.size(), 1u);
}

TEST_F(StoreTest, PurchasesThatCannotGoAheadFailWithAReason) {
  RecordingListener early;
  Store notReady(queue_.Poster(), folder_.Path());
  notReady.Initialize(ShopProducts(), early);
  // No pump has run since Initialize, so the listener has no controller yet and the product has to
  // be made by hand.
  notReady.InitiatePurchase(Product{{"3", ProductType::Consumable, {}}, true}, "p");  // before the answer
  ASSERT_TRUE(queue_.PumpUntil([&] { return !early.failed.empty(); }));
  EXPECT_EQ(early.failed[0].second, PurchaseFailure::StoreNotReady);

  struct Case {
    ScriptedOutcome purchase;
    std::string product;
    PurchaseFailure reason;
  };
  // Product 99 is not in the catalogue and 4 is in it but marked unavailable. Both are refused
  // with the same reason although the script would let the purchase succeed.
  const Case cases[] = {
      {ScriptedOutcome::Succeed, "99", PurchaseFailure::ProductUnavailable},
      {ScriptedOutcome::Succeed, "4", PurchaseFailure::ProductUnavailable},
      {ScriptedOutcome::Cancel, "3", PurchaseFailure::Cancelled},
      {ScriptedOutcome::Fail, "3", PurchaseFailure::Declined},
  };
  for (const Case& c : cases) {
    RecordingListener listener;
    StoreScript script;
    script.purchase = c.purchase;
    script.unavailableProducts = {"4"};
    auto store = OpenStore(listener, script);
    Buy(*store, listener, c.product, "p");
    ASSERT_EQ(listener.failed.size(), 1u) << c.product;
    EXPECT_EQ(listener.failed[0], std::make_pair(c.product, c.reason));
    EXPECT_TRUE(listener.completed.empty());
    // A failed purchase must leave nothing behind that a later start would deliver.
    EXPECT_TRUE(store->PendingPurchaseList().empty());
  }
}

TEST_F(StoreTest, OnePurchaseAtATimeAndNoSecondWhileTheFirstIsPending) {
  RecordingListener listener;
  StoreScript slow;
  // Keeps the first purchase running while the second is requested, which is the overlap under
  // test.
  slow.delay = 50ms;
  auto store = OpenStore(listener, slow);
  store->InitiatePurchase(*store->FindProduct("3"), "first");
  store->InitiatePurchase(*store->FindProduct("4"), "second");
  ASSERT_TRUE(
      queue_.PumpUntil([&] { return listener.completed.size() == 1 && listener.failed.size() == 1; }));
  EXPECT_EQ(listener.failed[0], std::make_pair(std::string("4"), PurchaseFailure::PurchaseAlreadyRunning));

  // The first purchase of 3 was answered as pending, so buying 3 again is refused with
  // AlreadyPending even though no purchase is running any more.
  Buy(*store, listener, "3", "again");
  ASSERT_EQ(listener.failed.size(), 2u);
  EXPECT_EQ(listener.failed[1], std::make_pair(std::string("3"), PurchaseFailure::AlreadyPending));
  Buy(*store, listener, "4", "other product");
  // A pending product blocks itself alone: 3 and then 4 make two completed purchases.
  EXPECT_EQ(listener.completed.size(), 2u);
}

TEST_F(StoreTest, AnUnreadablePendingFileIsLoggedAndNeverACrash) {
  struct Case {
    std::string text;
    size_t restored;
  };
  // In the last row the entry 7 is no object and the second has a number as its product id, so
  // both are dropped. The third is restored with an empty payload, because its payload is a
  // number.
  const Case cases[] = {
      {"{not json", 0},
      {R"({"purchases": 5})", 0},
      {R"({"purchases": [7, {"productId": 3}, {"productId": "3", "purchaseToken": "t", "payload": 1}]})", 1},
  };
  for (const Case& c : cases) {
    // The file is written before the store opens, since that is when pending purchases are read
    // back. It also replaces whatever the previous case left there.
    ASSERT_TRUE(WriteTextFileAtomically(folder_.Path() / Store::kPendingFile, c.text));
    RecordingListener listener;
    auto store = OpenStore(listener);
    ASSERT_EQ(listener.completed.size(), c.restored) << c.text;
    if (c.restored == 1) {
      EXPECT_EQ(listener.completed[0].productId, "3");
      EXPECT_EQ(listener.completed[0].purchaseToken, "t");
      EXPECT_EQ(listener.completed[0].payload, "");
    }
  }
  // The log is gathered over the three cases, which must leave two lines in total.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(StoreTest, APayloadThatIsNotUtf8IsKeptAsWellAsItCanBe) {
  RecordingListener listener;
  auto store = OpenStore(listener);
  // The byte FF can't occur in valid UTF-8, so this payload can't be saved to the file unchanged.
  Buy(*store, listener, "3", "bad \xFF payload");
  ASSERT_EQ(listener.completed.size(), 1u);
  RecordingListener reopened;
  auto again = OpenStore(reopened);
  ASSERT_EQ(reopened.completed.size(), 1u);
  // Compares the token and not the payload: the purchase must survive the restart even where its
  // payload can't be kept exactly.
  EXPECT_EQ(reopened.completed[0].purchaseToken, listener.completed[0].purchaseToken);
}

}  // namespace
}  // namespace platform
