/*
 * Implements the view and manager interfaces with classes whose methods do nothing but append text
 * to a log. Each fake derives publicly from its interface, through which it is called, and
 * privately from Recording, which builds the text. Methods without parameters are generated by a
 * macro; those with parameters are written out and either add one number to the entry or drop
 * their arguments. The log is held by reference, so entries of different fakes interleave in call
 * order, and it must outlive the fakes.
 */
#pragma once

// Observer fakes that record each call as "<name>.<Operation>" in one shared log, so that a test can
// check the exact order of calls across views.

#include <string>
#include <vector>

#include "core/data/FriendSubscribers.h"
#include "core/data/ILobbyManager.h"
#include "core/data/IReadyManager.h"
#include "core/data/LobbySubscribers.h"
#include "core/data/MailSubscribers.h"
#include "core/data/RaceSubscribers.h"
#include "core/data/ReadySubscribers.h"
#include "core/data/TitleSubscribers.h"

using CallLog = std::vector<std::string>;

// Private base of the fakes: Record() is reachable inside them but is no part of what a test can
// call on them.
class Recording {
 public:
  // The name is the prefix of each entry. Two fakes given the same name could not be told apart in
  // the log.
  Recording(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}

 protected:
  // Can be const although it appends, because the log is a reference to an object outside this
  // one.
  void Record(const char* operation) const { log_.push_back(name_ + "." + operation); }
  // Takes the widest signed type so that 32-bit and 64-bit arguments share one overload. With the
  // name "mailPage", AddRemoveMailNumber(7) is logged as "mailPage.AddRemoveMailNumber(7)".
  void Record(const char* operation, long long value) const {
    log_.push_back(name_ + "." + operation + "(" + std::to_string(value) + ")");
  }

 private:
  CallLog& log_;
  std::string name_;
};

// The method name is also turned into the logged text, so the two cannot drift apart: renaming a
// method changes the entries the tests expect. The override makes the build fail if the interface
// has no such method.
#define RECORDED(Operation)   \
  void Operation() override { \
    Record(#Operation);       \
  }

// The inherited constructors stay public even though the base is private, which lets a test create
// the fake with a log and a name.
class FakeTopbar final : public ITopbarSubscriber, Recording {
 public:
  using Recording::Recording;
  // The spelling must match the interface, and it reaches the log as it stands, so expected
  // entries have to use "RefreshMoeny" too.
  RECORDED(RefreshMoeny)
  RECORDED(RefreshPayoutNotice)
  RECORDED(RefreshMailNotice)
  RECORDED(RefreshRechargingNotice)
  RECORDED(RefreshFriendNotice)
  RECORDED(RefreshMyDetail)
  RECORDED(RefreshPortrait)
};

class FakeReadyTopbar final : public IReadyTopbarSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshMoney)
};

class FakeShopPage final : public IShopPageSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshMileage)
};

class FakeRecharging final : public IRechargingSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshRecharge)
};

class FakeSetupPopup final : public ISetupPopupSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshAbandonable)
};

class FakeStadiumEntry final : public IStadiumSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshStadiumState)
};

class FakeAssetBundlePanel final : public IAssetBundleSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshCurrentFile)
  RECORDED(RefreshCurrentValue)
};

class FakeMailPage final : public IMailPageSubscriber, Recording {
 public:
  using Recording::Recording;
  // The arguments are dropped: the log shows that contents were set and when, but not which
  // contents, so a test must check those by other means.
  void SetContents(int64_t, bool, const std::string&, int64_t, int64_t, int64_t) override {
    Record("SetContents");
  }
  RECORDED(RefreshMailPage)
  RECORDED(RefreshList)
  void AddRemoveMailNumber(int64_t mailNumber) override { Record("AddRemoveMailNumber", mailNumber); }
  // The number is part of the entry, which lets a test tell which mail was taken off as well as
  // that the call came.
  void RemoveRemoveMailNumber(int64_t mailNumber) override { Record("RemoveRemoveMailNumber", mailNumber); }
};

class FakeMailLine final : public IMailLineSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshItemImage)
};

class FakePayoutPage final : public IPayoutPageSubscriber, Recording {
 public:
  using Recording::Recording;
  // As on the mail page, the entry holds no arguments.
  void SetContents(int64_t, bool, const std::string&, int64_t) override { Record("SetContents"); }
  RECORDED(RefreshPayoutPage)
  RECORDED(RefreshList)
  void AddRemovePayoutNumber(int64_t payoutNumber) override { Record("AddRemovePayoutNumber", payoutNumber); }
  void RemoveRemovePayoutNumber(int64_t payoutNumber) override {
    Record("RemoveRemovePayoutNumber", payoutNumber);
  }
};

class FakePayoutLine final : public IPayoutLineSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshGoldImage)
};

// RefreshDetail also exists in FakeFriendAdd; in the log the two differ by the name given to each
// fake.
class FakeFriendList final : public IFriendListSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshDetail)
  RECORDED(RefreshAddFriend)
  RECORDED(RefreshDeleteFriend)
};

class FakeFriendLine final : public IFriendLineSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshFriendOnLine)
};

class FakeFriendAdd final : public IFriendAddSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshSearchFriend)
  RECORDED(RefreshRequestFriend)
  RECORDED(RefreshRequestAddFriend)
  RECORDED(RefreshRequestDeleteFriend)
  RECORDED(RefreshDetail)
};

class FakeFriendRequestLine final : public IFriendRequestLineSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshFriendRequestOnLine)
};

class FakeBettingPage final : public IBettingSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshOdds)
  RECORDED(RefreshList)
  void RefreshAddScrollItem(int32_t count) override { Record("RefreshAddScrollItem", count); }
  // The count is logged with the call, so adding and removing scroll items can be checked by
  // amount, for example "RefreshRemoveScrollItem(2)" after the prefix.
  void RefreshRemoveScrollItem(int32_t count) override { Record("RefreshRemoveScrollItem", count); }
};

class FakeBettingBox final : public IBettingBoxSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshBetting)
  RECORDED(RefreshOdds)
};

class FakeRacePage final : public IRacePageSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshRanking)
  RECORDED(RefreshRaceTime)
  RECORDED(RefreshRankingBetting)
};

class FakeMinimap final : public IMinimapSubscriber, Recording {
 public:
  using Recording::Recording;
  RECORDED(RefreshPosition)
};

// Opening a page or popup is just another log entry here. The function passed to OnMessageBox is
// discarded and never run, so whatever should follow the closing of the box does not happen in a
// test using this fake.
class FakeLobbyManager final : public ILobbyManager, Recording {
 public:
  using Recording::Recording;
  RECORDED(OnMainPage)
  RECORDED(OnPayoutPage)
  RECORDED(OnMailPage)
  void OnShopPage(ShopType shopType) override { Record("OnShopPage", static_cast<int>(shopType)); }
  RECORDED(OnFriendPage)
  RECORDED(OnSetupPopup)
  RECORDED(OnGuide)
  RECORDED(OnMyDetailPopup)
  RECORDED(OnPortraitSelectPopup)
  RECORDED(OnLoginPopup)
  RECORDED(OnRegisterPopup)
  void OnMessageBox(int32_t index, std::function<void()>) override { Record("OnMessageBox", index); }
  void SetErrorMessage(ErrorCode errorCode) override {
    // The enum is logged as its number, so an expected entry changes if the enumerators are
    // renumbered.
    Record("SetErrorMessage", static_cast<int>(errorCode));
  }
  void SetOKMessage(int32_t index) override { Record("SetOKMessage", index); }
  void SetVelkoErrorMessage(int32_t error) override { Record("SetVelkoErrorMessage", error); }
  RECORDED(RefreshServer)
};

// Shares several method names with FakeLobbyManager, such as OnGuide and OnMessageBox, so the name
// given to the fake decides which manager an entry belongs to. The function given to OnMessageBox
// is dropped here too.
class FakeReadyManager final : public IReadyManager, Recording {
 public:
  using Recording::Recording;
  RECORDED(OnRace)
  RECORDED(OnPaddockPage)
  RECORDED(OnBettingPage)
  RECORDED(OnHorseList)
  RECORDED(OnBettingStatus)
  RECORDED(OnGuide)
  RECORDED(OnRequestReplay)
  void OnMessageBox(int32_t index, std::function<void()>) override { Record("OnMessageBox", index); }
  void SetErrorMessage(ErrorCode errorCode) override {
    Record("SetErrorMessage", static_cast<int>(errorCode));
  }
  RECORDED(RefreshServer)
};

#undef RECORDED
