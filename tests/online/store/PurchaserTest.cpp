/*
 * Checks that a purchase paid for on the phone is credited and confirmed once, even when the
 * application ends in between. AppStart stands for one run of the application: it wires the
 * purchaser to a real platform store over a folder and to GameServer, which records transactions
 * and replies when the test says so. The folder outlives each AppStart, so building another one
 * over it acts as a restart with whatever the store had left unconfirmed. The usual order is
 * Initialize, Buy, Reply and then a few frames for the purchaser to act on the code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/store/Purchaser.h"
#include "platform/engine/Engine.h"
#include "platform/services/PendingPurchases.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A shop row of which only the index and the cash price matter here; name and currency are both
// the same empty text.
class ShopRow : public IShopProperty {
 public:
  ShopRow(int32_t index, float priceInCash) : index_(index), price_(priceInCash) {}
  int32_t Index() const override { return index_; }
  const std::string& Name() const override { return text_; }
  const std::string& Currency() const override { return text_; }
  float PriceInCash() const override { return price_; }
  int32_t DiaAmount() const override { return 10; }
  int32_t PayingDiaAmount() const override { return 0; }
  int64_t CoinAmount() const override { return 0; }
  int32_t Mileage() const override { return 1; }

 private:
  int32_t index_;
  float price_;
  std::string text_;
};

// Dia for cash (1 and 3) and gold for dia (2).
std::vector<std::shared_ptr<const IShopProperty>> Shop() {
  // The price decides what the phone store sells: rows 1 and 3 cost cash and become products "1"
  // and "3", while row 2 at 0.0 is left out.
  return {std::make_shared<ShopRow>(1, 0.99f), std::make_shared<ShopRow>(2, 0.0f),
          std::make_shared<ShopRow>(3, 4.99f)};
}

// The game server as the purchaser sees it through the game-server client: a transaction sets the
// shared code to pending; a credited one (code 0) confirms the product the client last named.
class GameServer {
 public:
  // Both functions hold a pointer to this object, so it must outlive the purchaser's use of the
  // link. Each transaction is recorded as product, colon, token.
  Purchaser::TransactionLink Link() {
    return {[this](const std::string& productID, const std::string& token) {
              sent.push_back(productID + ":" + token);
              lastProduct = productID;
              code = ErrorCode::None;
            },
            [this] { return code; }};
  }
  // The code is set before the confirmation, so a purchaser that reads it through the link
  // meanwhile sees the reply. With any code but OK no confirmation comes from here; after
  // ARLEADY_TRANSACTED the purchaser has to confirm by itself.
  void Reply(Purchaser& purchaser, ErrorCode reply) {
    code = reply;
    if (reply == ErrorCode::OK) purchaser.ConfirmPendingPurchase(lastProduct);
  }

  std::vector<std::string> sent;
  std::string lastProduct;
  ErrorCode code = ErrorCode::OK;
};

// One start of the application: an engine, the purchaser and the phone store over `folder`.
class AppStart {
 public:
  // Rows and factory are set before Instance() is asked for the purchaser. The factory keeps
  // references to folder and storeLog, so both must outlive this run.
  AppStart(const std::filesystem::path& folder, std::vector<std::string>& storeLog,
           Purchaser::ShopRows rows = Shop) {
    Purchaser::SetShopRows(std::move(rows));
    Purchaser::SetStoreFactory([&folder, &storeLog] {
      // The posting function shares ownership of the queue, so a job posted late still finds it
      // alive.
      std::shared_ptr<platform::MainThreadQueue> queue = platform::Engine::Current().MainThreadQueueHandle();
      return std::make_unique<platform::Store>(
          [queue](std::function<void()> job) { queue->Post(std::move(job)); }, folder,
          [&storeLog](std::string_view line) { storeLog.emplace_back(line); });
    });
    purchaser = Purchaser::Instance();
    purchaser->SetTransactionLink(server.Link());
  }
  // Clears the static hooks, which would otherwise keep references into this run's test.
  ~AppStart() {
    Purchaser::SetStoreFactory({});
    Purchaser::SetShopRows({});
  }

  // The extra frames let purchases left by an earlier run be delivered again, so server.sent can
  // be checked right after this returns.
  void Initialize() {
    purchaser->InitializePurchasing();
    EXPECT_TRUE(StepUntil([&] { return purchaser->IsInit(); }));
    Frames(3);
  }
  // Returns once the transaction has gone out, not once it is credited. While another purchase is
  // in flight the new one has to wait, so this would time out; such a test calls BuyProductID
  // directly.
  void Buy(const std::string& productID) {
    const std::size_t sent = server.sent.size();
    purchaser->BuyProductID(productID, "payload-" + productID);
    EXPECT_TRUE(StepUntil([&] { return server.sent.size() > sent; })) << "no transaction for " << productID;
  }
  // Tests the condition before the first frame, so one that already holds costs no step. The limit
  // is three seconds of real time, and the short sleep gives work on other threads a chance to
  // finish.
  template <typename Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }

  // Declared before the engine and so destroyed after it: a call through the link during the
  // engine's teardown still reaches a live object.
  GameServer server;
  platform::Engine engine;
  Purchaser* purchaser = nullptr;
};

class PurchaserTest : public ::testing::Test {
 protected:
  // The purchases the store keeps on disk, unconfirmed.
  std::vector<std::string> Pending() const {
    // Reads the store's file directly, so it also works when no AppStart exists.
    std::vector<std::string> ids;
    platform::PendingPurchases pending(folder_.Path() / platform::Store::kPendingFile, {});
    for (const platform::StorePurchase& purchase : pending.All()) ids.push_back(purchase.productId);
    return ids;
  }
  // Confirming what is not pending any more is what a double confirmation looks like to the store.
  bool ConfirmedTwice() const {
    for (const std::string& line : storeLog_)
      if (line.find("no pending purchase") != std::string::npos) return true;
    return false;
  }

  // Shared by all runs of a test; this is what carries a purchase from one start to the next.
  TempFolder folder_{"online-store"};
  std::vector<std::string> storeLog_;
};

TEST_F(PurchaserTest, TheProductsAreTheShopsCashRowsAndAnEmptyShopStillInitialises) {
  {
    // The inner block ends the first run before the second sets the static hooks again.
    AppStart run(folder_.Path(), storeLog_);
    EXPECT_THAT(run.purchaser->ProductIDList(), ElementsAre("1", "3"));
    EXPECT_FALSE(run.purchaser->IsInit());
    run.Initialize();
    EXPECT_TRUE(run.purchaser->IsInitialized());
  }
  AppStart run(folder_.Path(), storeLog_, [] {
    return std::vector<std::shared_ptr<const IShopProperty>>{std::make_shared<ShopRow>(2, 0.0f)};
  });
  EXPECT_THAT(run.purchaser->ProductIDList(), IsEmpty());
  run.Initialize();
  EXPECT_TRUE(run.purchaser->IsInitialized());
}

TEST_F(PurchaserTest, NothingIsBoughtBeforeTheStoreAnswersOrForAProductItDoesNotSell) {
  AppStart run(folder_.Path(), storeLog_);
  run.purchaser->BuyProductID("1", "payload");  // initialisation not even asked for
  run.purchaser->InitializePurchasing();
  run.purchaser->BuyProductID("1", "payload");  // asked for, not answered yet
  EXPECT_TRUE(run.StepUntil([&] { return run.purchaser->IsInit(); }));
  run.purchaser->BuyProductID("2", "payload");  // sold for dia, not for cash
  run.purchaser->BuyProductID("9", "payload");
  run.Frames(10);
  EXPECT_THAT(run.server.sent, IsEmpty());
  EXPECT_THAT(Pending(), IsEmpty());
}

TEST_F(PurchaserTest, APurchaseIsConfirmedExactlyOnceAcrossRestarts) {
  struct Case {
    const char* name;
    std::optional<ErrorCode> firstReply;   // none: the application ended before the reply came
    std::optional<ErrorCode> secondReply;  // none: nothing is sent at the second start
  };
  const Case cases[] = {
      {"credited at once", ErrorCode::OK, std::nullopt},
      {"refused, then credited at the next start", ErrorCode::UNKNOWN_ERR, ErrorCode::OK},
      {"credited, but the application ended first", std::nullopt, ErrorCode::ARLEADY_TRANSACTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder and log; a purchase or message from the case before would be
    // taken for its own.
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    storeLog_.clear();
    std::string token;
    {
      AppStart run(folder_.Path(), storeLog_);
      run.Initialize();
      run.Buy("3");
      EXPECT_THAT(Pending(), ElementsAre("3")) << "pending until the server has credited it";
      token = run.server.sent.at(0);
      // Without a reply the block simply ends with the code still pending, as when the application
      // is closed.
      if (c.firstReply) {
        run.server.Reply(*run.purchaser, *c.firstReply);
        run.Frames(3);
        EXPECT_FALSE(run.purchaser->IsTransacting());
        // Holds after a refusal too: the purchaser drops the purchase from its list and only the
        // store's file still has it.
        EXPECT_THAT(run.purchaser->GooglePaymentList(), IsEmpty());
      }
    }
    {
      AppStart run(folder_.Path(), storeLog_);
      run.Initialize();
      if (c.secondReply) {
        // The whole entry is compared, product and token, so a new purchase of the same product
        // would not match.
        EXPECT_THAT(run.server.sent, ElementsAre(token)) << "the same purchase, delivered again";
        run.server.Reply(*run.purchaser, *c.secondReply);
        run.Frames(3);
      } else {
        EXPECT_THAT(run.server.sent, IsEmpty());
      }
    }
    EXPECT_THAT(Pending(), IsEmpty());
    // A third start would deliver again anything still unconfirmed.
    AppStart last(folder_.Path(), storeLog_);
    last.Initialize();
    EXPECT_THAT(last.server.sent, IsEmpty()) << "nothing is delivered once confirmed";
    EXPECT_FALSE(ConfirmedTwice());
  }
}

TEST_F(PurchaserTest, PurchasesGoOneAtATimeAndARefusalDoesNotStopTheNext) {
  AppStart run(folder_.Path(), storeLog_);
  run.Initialize();
  run.Buy("1");
  run.purchaser->BuyProductID("3", "payload-3");  // completes while the first is in flight
  ASSERT_TRUE(run.StepUntil([&] { return run.purchaser->GooglePaymentList().size() == 2; }));
  run.Frames(5);
  EXPECT_EQ(run.server.sent.size(), 1u) << "the second waits for the first reply";

  run.server.Reply(*run.purchaser, ErrorCode::TRANSACTION_NOT_FOUND);
  ASSERT_TRUE(run.StepUntil([&] { return run.server.sent.size() == 2; }));
  EXPECT_EQ(run.server.sent[1].substr(0, 2), "3:");
  run.server.Reply(*run.purchaser, ErrorCode::OK);
  run.Frames(3);
  EXPECT_FALSE(run.purchaser->IsTransacting());
  EXPECT_THAT(run.purchaser->GooglePaymentList(), IsEmpty());
  EXPECT_THAT(Pending(), ElementsAre("1")) << "the refused one waits for the next start";
}

TEST_F(PurchaserTest, AConfirmationNamingAnotherProductLeavesThePurchaseInFlightPending) {
  AppStart run(folder_.Path(), storeLog_);
  run.Initialize();
  run.Buy("1");
  // The reply now confirms "3" while "1" is in flight. Purchase "1" must stay on disk, and the
  // store must not be asked to confirm "3", which would log a missing purchase.
  run.server.lastProduct = "3";  // a payload request for 3 went out while 1 was being credited
  run.server.Reply(*run.purchaser, ErrorCode::OK);
  run.Frames(3);
  EXPECT_THAT(Pending(), ElementsAre("1"));
  EXPECT_FALSE(ConfirmedTwice());
}

}  // namespace
