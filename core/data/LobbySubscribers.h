#pragma once

// The lobby's top bar.
class ITopbarSubscriber {
 public:
  virtual ~ITopbarSubscriber() = default;
  // After every balance change but the logon data: purchases, payment, recharge, a placed bet, received
  // mails and payouts.
  // "Moeny" is kept on purpose: the game's observer interface names the operation so.
  virtual void RefreshMoeny() = 0;
  virtual void RefreshPayoutNotice() = 0;      // after a payout push, receipt or removal run
  virtual void RefreshMailNotice() = 0;        // after the mail list, a mail push, receipt or removal run
  virtual void RefreshRechargingNotice() = 0;  // after the free-coin recharge, after the recharge block
  virtual void RefreshFriendNotice() = 0;      // after the received requests grew or shrank
  virtual void RefreshMyDetail() = 0;          // the player's own detail has arrived
  virtual void RefreshPortrait() = 0;          // the portrait change was confirmed
};

// The shop page.
class IShopPageSubscriber {
 public:
  virtual ~IShopPageSubscriber() = default;
  virtual void RefreshMileage() = 0;  // after a purchase or payment, after the money refresh
};

// The free-coin recharge block of the shop.
class IRechargingSubscriber {
 public:
  virtual ~IRechargingSubscriber() = default;
  virtual void RefreshRecharge() = 0;  // after the recharge, between the money and the notice refresh
};

// The set-up pop-up.
class ISetupPopupSubscriber {
 public:
  virtual ~ISetupPopupSubscriber() = default;
  virtual void RefreshAbandonable() = 0;  // the sign-in reply of an account link arrived
};

// One stadium entry of the lobby's main page.
class IStadiumSubscriber {
 public:
  virtual ~IStadiumSubscriber() = default;
  virtual void RefreshStadiumState() = 0;  // a state push for this entry's stadium
};
