/*
 * Drives the hub's setters for account, balance, profile, download, server, version and sign-in
 * data, then reads the results back through the hub's read interfaces. Setters overwrite the
 * stored values, and a reference taken before a call shows the new ones afterwards. The first test
 * also goes through the preferences file on disk, so its folder must be set before the user ID.
 * Two tests register views themselves to check who is called.
 */
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/data/FriendData.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "tests/core/data/HubFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using CoreDataAccountTest = HubTest;

TEST_F(CoreDataAccountTest, SetUserIdStoresThePreferencesAndTheAccount) {
  TempFolder temp("core-data");
  const auto& folder = temp.Path();
  platform::SetPersistentDataFolder(folder);
  // With views registered, the empty log checked below shows that SetUserID tells none of them.
  RegisterAllViews();

  hub.SetUserID("player-42", PlatformType::Velko);

  // A fresh store reads what was saved.
  platform::Preferences saved(platform::Preferences::Shared().File());
  EXPECT_EQ(saved.GetString("id"), "player-42");
  // PlatformType::Velko is stored as the integer 3, so renumbering the enum would change how
  // existing preferences are read.
  EXPECT_EQ(saved.GetInt("platform"), 3);
  EXPECT_EQ(hub.IUserData_().ID(), "player-42");
  EXPECT_EQ(hub.IUserData_().Platform(), PlatformType::Velko);
  EXPECT_TRUE(log.empty());

  // Unset the process-wide folder before deleting it, so that later tests don't inherit a path
  // that is gone.
  platform::SetPersistentDataFolder({});
  std::filesystem::remove_all(folder);
}

TEST_F(CoreDataAccountTest, BalancesFollowTheServersAbsoluteValues) {
  User user;
  user.nickname_ = "rider";
  user.termsAgreement_ = true;
  user.gold_ = 5'000;
  user.dia_ = 30;
  user.mileage_ = 7;
  user.recentRecharging_ = Noon().AddHours(1).ToOADate();
  hub.SetUserData(user, 77, 0);
  const IUserData& data = hub.IUserData_();
  EXPECT_EQ(data.UserNo(), 77);
  EXPECT_EQ(data.NickName(), "rider");
  EXPECT_TRUE(data.TermsAgreement());
  EXPECT_EQ(data.RechargingTime(), Noon().AddHours(1));
  EXPECT_EQ(data.FaceIndex(), 1);  // portrait 0 is taken as 1 at logon

  // The arguments are dia, gold and mileage, in that order. They are new totals, not differences:
  // dia goes from 30 to 20 and gold from 5'000 to 9'000.
  hub.SetBuyProduct(20, 9'000, 12);
  EXPECT_EQ(data.Gold(), 9'000);
  EXPECT_EQ(data.Dia(), 20);
  EXPECT_EQ(data.Mileage(), 12);

  hub.SetPayment(50, 15);  // gold stays
  EXPECT_EQ(data.Gold(), 9'000);
  EXPECT_EQ(data.Dia(), 50);
  EXPECT_EQ(data.Mileage(), 15);

  hub.SetRechargeCoin(9'500, Noon().AddHours(4).ToOADate());
  EXPECT_EQ(data.Gold(), 9'500);
  EXPECT_EQ(data.RechargingTime(), Noon().AddHours(4));

  // A date outside the OLE Automation range is ignored; the gold still counts.
  hub.SetRechargeCoin(9'600, 1e12);
  EXPECT_EQ(data.Gold(), 9'600);
  EXPECT_EQ(data.RechargingTime(), Noon().AddHours(4));
}

TEST_F(CoreDataAccountTest, PortraitZeroIsOneOnlyAtLogonAndInDetails) {
  hub.SetUserData(User{}, 1, 0);
  EXPECT_EQ(hub.IUserData_().FaceIndex(), 1);
  // The setter stores 0 unchanged; the replacement by 1 belongs to SetUserData and SetUserDetail.
  hub.SetUserPortrait(0);
  EXPECT_EQ(hub.IUserData_().FaceIndex(), 0);

  FriendDetail detail;
  detail.faceIndex = 0;
  detail.nickname = "me";
  detail.lastLogout = Noon().AddDays(-2).ToOADate();
  hub.SetUserDetail(detail);
  EXPECT_EQ(hub.UserDetailData().FaceIndex(), 1);
  EXPECT_EQ(hub.UserDetailData().NickName(), "me");
  EXPECT_EQ(hub.UserDetailData().LogoutTime(), Noon().AddDays(-2));
}

TEST_F(CoreDataAccountTest, ServerAndDownloadState) {
  EXPECT_EQ(hub._iAssetBundleData().WholeFileCount(), 0);
  hub.SetWholeFileCount(4);
  hub.SetCurrentFile("lobbyui", 0);
  hub.SetCurrentFileValue(0.25f);
  EXPECT_EQ(hub._iAssetBundleData().WholeFileCount(), 4);
  EXPECT_EQ(hub._iAssetBundleData().CurrentFileName(), "lobbyui");
  EXPECT_EQ(hub._iAssetBundleData().CurrentFileCount(), 0);
  EXPECT_EQ(hub._iAssetBundleData().CurrentValue(), 0.25f);

  hub.SetLeaveServer();  // no manager registered: only the flag
  EXPECT_TRUE(hub.iServerData().IsLeaveServer());
  EXPECT_TRUE(log.empty());
  hub.InitServerData();
  EXPECT_FALSE(hub.iServerData().IsLeaveServer());

  hub.SetVersionData(true);
  hub.SetSigninData(true);
  EXPECT_TRUE(hub.iVersionData().IsCurrentVersion());
  EXPECT_TRUE(hub.ISigninData_().Abandonable());
}

TEST_F(CoreDataAccountTest, OneObserverPerRoleWithNothingReplayed) {
  // Both fakes write to the same log, so the prefix tells which of them was called.
  FakeTopbar second{log, "second"};
  hub.SetBuyProduct(1, 1, 1);  // nobody registered yet: nothing is kept for later
  hub.IUserData_().SetObserver(&topbar);
  EXPECT_TRUE(log.empty());

  hub.IUserData_().SetObserver(&second);  // replaces the first
  hub.SetUserPortrait(2);
  EXPECT_EQ(log, (CallLog{"second.RefreshPortrait"}));

  // The size stays at 1 because the second portrait change finds no observer.
  hub.IUserData_().ClearObserver();
  hub.SetUserPortrait(3);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
