/*
 * Runs the shop page against the test server, covering its tabs, purchases for dia, purchases
 * through the store and the free-coin countdown. The client judges what is affordable from its own
 * balances while the server keeps the account, so a test sets up and checks both sides. Make and
 * Initalize are separate steps, and a test that alters the page's icons or products does so
 * between them. The clock can be replaced as well, which lets the countdown be checked to the
 * second.
 */
#include <filesystem>

#include "core/util/SystemTime.h"
#include "lobby/ShopPageSubscriber.h"
#include "lobby/ShopProductSubscriber.h"
#include "online/store/Purchaser.h"
#include "platform/services/PendingPurchases.h"
#include "platform/services/Store.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Ui.h"
#include "tests/lobby/PopupPageFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kGoldTab = "Canvas/ShopPage/Tabs/GoldTab";
// Product numbers follow the shop rows across both groups, so Product1 to Product3 are found here
// and the numbering goes on with Product4 under the dia products.
constexpr const char* kGoldProducts = "Canvas/ShopPage/Products/Content/GoldProducts";
constexpr const char* kDiaProducts = "Canvas/ShopPage/Products/Content/DiaProducts";
constexpr const char* kFreeCoins = "Canvas/ShopPage/FreeCoins";

class ShopPageTest : public PopupPageTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
  }
  // The clock sources capture a test's local variables by reference, so none may stay installed
  // for the next test.
  void TearDown() override { platform::SetNowSource({}); }

  // Returns nothing so that it can use ASSERT; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // when the page could not be made.
  void OpenShop() {
    shop_ = Make<ShopPageSubscriber>("ShopPage");
    ASSERT_NE(shop_, nullptr);
    shop_->Initalize(lobby_, network_);
    Frame();
  }
  // The player's dia on both sides, as a purchase reply would leave it.
  void GiveDia(int32_t dia) {
    Server().Accounts().Find(UserNo())->dia = dia;
    // SetBuyProduct takes all three balances, so gold and mileage are passed back as they are.
    Data().SetBuyProduct(dia, User().Gold(), User().Mileage());
  }

  // Set by OpenShop, or by a test that makes the page itself.
  ShopPageSubscriber* shop_ = nullptr;
};

TEST_F(ShopPageTest, ProductsShowTheirShopRowsUnderTheirTabs) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_TRUE(IsActive(kDiaProducts));
  EXPECT_FALSE(IsActive(kGoldProducts));
  // Rows 1-3 are sold for dia and give gold; rows 4-6 are store products that give dia.
  EXPECT_EQ(TextAt(std::string(kDiaProducts) + "/Product4/Amount"), "10 dia");
  EXPECT_EQ(TextAt(std::string(kDiaProducts) + "/Product4/Currency"), "USD");
  EXPECT_EQ(TextAt(std::string(kDiaProducts) + "/Product4/Price"), "0.99");
  EXPECT_EQ(TextAt(std::string(kDiaProducts) + "/Product6/Price"), "9.99");

  ASSERT_NO_FATAL_FAILURE(Tap(kGoldTab));
  EXPECT_TRUE(IsActive(kGoldProducts));
  EXPECT_FALSE(IsActive(kDiaProducts));
  EXPECT_EQ(TextAt(std::string(kGoldProducts) + "/Product3/Amount"), "100,000 gold");
  EXPECT_EQ(TextAt(std::string(kGoldProducts) + "/Product3/Price"), "80");

  shop_->SetShopActive(ShopType::VIP);
  EXPECT_TRUE(IsActive("Canvas/ShopPage/Products/Content/VipPanel"));
  // None stands for no tab, so the panel already shown stays.
  shop_->SetShopActive(ShopType::None);
  EXPECT_TRUE(IsActive("Canvas/ShopPage/Products/Content/VipPanel"));
  // The guide's reset goes back to the first tab, reached by name as the lobby manager does.
  ASSERT_TRUE(platform::SendMessage(shop_->GetGameObject(), "SetOriginScrollPos"));
  EXPECT_TRUE(IsActive(kDiaProducts));
}

TEST_F(ShopPageTest, ADiaProductSellsWhenExactlyAffordableAndOneDiaShortIsRefusedUnsent) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  ASSERT_NO_FATAL_FAILURE(Tap(kGoldTab));
  // Exactly the price of Product3, so the purchase must pass with 80 - 80 = 0 dia left. A check
  // that asked for more than the price would fail here.
  GiveDia(80);
  const int64_t gold = User().Gold();
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(std::string(kGoldProducts) + "/Product3/Buy"));
  EXPECT_EQ(User().Dia(), 0);
  EXPECT_EQ(User().Gold(), gold + 100000);
  EXPECT_EQ(Server().Accounts().Find(UserNo())->gold, gold + 100000);

  // One less than the 45 that Product2 costs. The refusal comes from the client's own balance,
  // before anything reaches the server.
  GiveDia(44);
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(std::string(kGoldProducts) + "/Product2/Buy"));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("error 104"));
  EXPECT_EQ(User().Dia(), 44);
  EXPECT_EQ(Server().Accounts().Find(UserNo())->dia, 44);
}

TEST_F(ShopPageTest, ACashProductGoesThroughTheStoreAndTheServersTransactionAndIsConfirmed) {
  // The server's store is pointed at the same file that is read back at the end to see whether a
  // purchase is still pending.
  Server().Store().SetPendingFile(local_ / platform::Store::kPendingFile);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  // Before the store has answered its set-up a cash product does nothing.
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(std::string(kDiaProducts) + "/Product5/Buy"));
  Purchaser* purchaser = Purchaser::Instance();
  purchaser->InitializePurchasing();
  // The set-up is answered over later frames; a tap before that would be ignored like the one
  // above.
  ASSERT_TRUE(RunUntil([&] { return purchaser->IsInit(); }));

  const int32_t dia = User().Dia();
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(std::string(kDiaProducts) + "/Product5/Buy"));
  // The answer awaited by the tap need not be the last one, since a cash purchase goes from the
  // payload to the store and on to the transaction. Waiting for the 55 dia and for the purchaser
  // to be idle covers the whole chain.
  ASSERT_TRUE(RunUntil([&] { return User().Dia() == dia + 55 && !purchaser->IsTransacting(); }));
  EXPECT_EQ(User().Mileage(), 50);
  EXPECT_EQ(TextAt("Canvas/ShopPage/Mileage/Value"), "50");
  EXPECT_EQ(Server().Accounts().Find(UserNo())->dia, dia + 55);
  // Credited, so confirmed: nothing is left pending at the store.
  EXPECT_THAT(platform::PendingPurchases(local_ / platform::Store::kPendingFile, nullptr).All(), IsEmpty());
  EXPECT_THAT(lobby_->Shown(), IsEmpty());
}

TEST_F(ShopPageTest, TheFreeCoinBlockCountsDownAndAnEarlyRechargeIsRefusedByTheServer) {
  // A still clock with the server's offset taken out, so the countdown is exact.
  const platform::DateTime now =
      platform::DateTime::FromTicks(platform::DateTime::Now().Ticks() / platform::TimeSpan::TicksPerSecond *
                                    platform::TimeSpan::TicksPerSecond);
  // The time was cut to whole seconds by integer division, so 12:00:00.7 would become 12:00:00.
  // Without that the countdown could show a second less once the clock is moved.
  platform::SetNowSource([&now] { return now; });
  SystemTime::ResetForTests();
  const platform::DateTime due = now.Add(platform::TimeSpan::FromHours(26));
  // The server judges by its own clock, so its due time is counted from NowOA. These dates count
  // in days, hence 26 hours as 26 / 24.
  Server().Accounts().Find(UserNo())->rechargeAt = Server().NowOA() + 26.0 / 24.0;
  Data().SetRechargeCoin(User().Gold(), due.ToOADate());

  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_TRUE(IsActive(std::string(kFreeCoins) + "/Countdown"));
  // 26 hours are one day and two hours, and the text shows just the part below a full day.
  EXPECT_EQ(TextAt(std::string(kFreeCoins) + "/Countdown/Time"), "2:00:00");

  const int64_t gold = User().Gold();
  // Unlike a product that is too dear, an early collect is sent, and it is the server that answers
  // with the error.
  ASSERT_NO_FATAL_FAILURE(TapAndAwait(std::string(kFreeCoins) + "/Collect"));
  EXPECT_THAT(lobby_->Shown(), ElementsAre("error 105"));
  EXPECT_EQ(User().Gold(), gold);

  platform::DateTime later = due.Add(platform::TimeSpan::FromSeconds(-1));
  // The source reads the variable on each call, so assigning to it below moves the clock without
  // installing a new source.
  platform::SetNowSource([&later] { return later; });
  Frame();
  EXPECT_EQ(TextAt(std::string(kFreeCoins) + "/Countdown/Time"), "0:00:01");
  later = due;
  Frame();
  // With exactly nothing left the countdown is already hidden; it does not show 0:00:00 first.
  EXPECT_FALSE(IsActive(std::string(kFreeCoins) + "/Countdown"));
}

TEST_F(ShopPageTest, AProductWithoutAShopRowOrAnIconIsHidden) {
  // OpenShop is not used because the icons and the extra product must be changed before Initalize
  // pairs products with rows and pictures.
  shop_ = Make<ShopPageSubscriber>("ShopPage");
  ASSERT_NE(shop_, nullptr);
  shop_->_shopIcons.pop_back();  // the sixth product has no picture
  platform::GameObject* extra = Find(kDiaProducts)->CreateChild("Product7");
  extra->AddComponent<ShopProductSubscriber>();  // a seventh product, past the table's six rows
  shop_->Initalize(lobby_, network_);
  Frame();
  // The fifth product still has both a row and an icon, so it shows that hiding one product leaves
  // its neighbour alone.
  EXPECT_TRUE(IsActive(std::string(kDiaProducts) + "/Product5"));
  EXPECT_FALSE(IsActive(std::string(kDiaProducts) + "/Product6"));
  EXPECT_FALSE(extra->ActiveSelf());
}

}  // namespace
