/*
 * Holds the player's account values together with four observer slots and serves both through the
 * IUserData interface. Screens fill and empty their slot through the Set and Clear calls. Whoever
 * holds the concrete class writes the public fields and then calls the matching Refresh method,
 * because writing a field notifies nobody by itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/data/AccountInterfaces.h"
#include "core/data/LobbySubscribers.h"
#include "core/data/ObserverRef.h"
#include "core/data/ReadySubscribers.h"

// The signed-in player. Only the game state hub writes the fields.
class UserData final : public IUserData {
 public:
  UserData();

  int64_t UserNo() const override { return userNo_; }
  // ID() and NickName() return references to the fields: a caller that keeps one sees later writes
  // and must not use it after this object is gone.
  const std::string& ID() const override { return id_; }
  PlatformType Platform() const override { return platform_; }
  const std::string& NickName() const override { return nickName_; }
  bool TermsAgreement() const override { return termsAgreement_; }
  int64_t Gold() const override { return gold_; }
  int32_t Dia() const override { return dia_; }
  int32_t Mileage() const override { return mileage_; }
  platform::DateTime RechargingTime() const override { return RechargingTime_; }
  int8_t FaceIndex() const override { return faceIndex_; }
  void SetObserver(ITopbarSubscriber* topbarSub) override { _topbarSub.Set(topbarSub); }
  void ClearObserver() override { _topbarSub.Clear(); }
  void SetPaddockObserver(IReadyTopbarSubscriber* paddockTopbarSub) override {
    _paddockTopbarSub.Set(paddockTopbarSub);
  }
  void ClearPaddockObserver() override { _paddockTopbarSub.Clear(); }
  void SetMileageObserver(IShopPageSubscriber* shopPageSub) override { _shopPageSub.Set(shopPageSub); }
  void ClearMileageObserver() override { _shopPageSub.Clear(); }
  void SetRechargeObserver(IRechargingSubscriber* rechargingSub) override {
    _rechargingSub.Set(rechargingSub);
  }
  void ClearRechargeObserver() override { _rechargingSub.Clear(); }

  // The four Refresh methods are const because they change no field here and only call into the
  // observer slots.
  void RefreshMoney() const;     // lobby top bar, then paddock top bar
  void RefreshMileage() const;   // shop page
  void RefreshRecharge() const;  // recharge block, then the top bar's recharge notice
  void RefreshPortrait() const;  // top bar

  int64_t userNo_ = 0;
  std::string id_;
  PlatformType platform_ = PlatformType::Guest;
  std::string nickName_;
  bool termsAgreement_ = false;
  int64_t gold_ = 0;
  int32_t dia_ = 0;
  int32_t mileage_ = 0;
  // Has no initial value here because the constructor sets it to the current time.
  platform::DateTime RechargingTime_;
  int8_t faceIndex_ = 0;
  ObserverRef<ITopbarSubscriber> _topbarSub;
  ObserverRef<IReadyTopbarSubscriber> _paddockTopbarSub;
  ObserverRef<IShopPageSubscriber> _shopPageSub;
  ObserverRef<IRechargingSubscriber> _rechargingSub;
};
