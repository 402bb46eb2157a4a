#pragma once

#include <cstdint>
#include <string>

#include "core/data/GameEnums.h"
#include "platform/text/DateTime.h"

class IAssetBundleSubscriber;
class ILobbyManager;
class IReadyManager;
class IRechargingSubscriber;
class IReadyTopbarSubscriber;
class ISetupPopupSubscriber;
class IShopPageSubscriber;
class ITopbarSubscriber;

// The signed-in player's account and balances.
class IUserData {
 public:
  virtual ~IUserData() = default;
  virtual int64_t UserNo() const = 0;
  virtual const std::string& ID() const = 0;
  virtual PlatformType Platform() const = 0;
  virtual const std::string& NickName() const = 0;
  virtual bool TermsAgreement() const = 0;
  virtual int64_t Gold() const = 0;
  virtual int32_t Dia() const = 0;
  virtual int32_t Mileage() const = 0;
  virtual platform::DateTime RechargingTime() const = 0;  // from then on the next free recharge is due
  virtual int8_t FaceIndex() const = 0;                   // portrait number, from 1
  virtual void SetObserver(ITopbarSubscriber* topbarSub) = 0;
  virtual void ClearObserver() = 0;
  virtual void SetPaddockObserver(IReadyTopbarSubscriber* paddockTopbarSub) = 0;
  virtual void ClearPaddockObserver() = 0;
  virtual void SetMileageObserver(IShopPageSubscriber* shopPageSub) = 0;
  virtual void ClearMileageObserver() = 0;
  virtual void SetRechargeObserver(IRechargingSubscriber* rechargingSub) = 0;
  virtual void ClearRechargeObserver() = 0;
};

// Whether the account just signed in with while linking may be taken over in place of the current one.
class ISigninData {
 public:
  virtual ~ISigninData() = default;
  virtual bool Abandonable() const = 0;
  virtual void SetObserver(ISetupPopupSubscriber* setupPopupSub) = 0;
  virtual void ClearObserver() = 0;
};

// The game server's answer to the version check.
class IVersionData {
 public:
  virtual ~IVersionData() = default;
  virtual bool IsCurrentVersion() const = 0;
};

// Progress of the bundle download.
class IAssetBundleData {
 public:
  virtual ~IAssetBundleData() = default;
  virtual const std::string& CurrentFileName() const = 0;
  virtual float CurrentValue() const = 0;        // progress of the current file, 0 to 1
  virtual int32_t CurrentFileCount() const = 0;  // position of the current file, from 0
  virtual int32_t WholeFileCount() const = 0;
  virtual void SetObserver(IAssetBundleSubscriber* assetBundleSub) = 0;
  virtual void ClearObserver() = 0;
};

// Whether the connection to the game server has been lost.
class IServerData {
 public:
  virtual ~IServerData() = default;
  virtual bool IsLeaveServer() const = 0;
  virtual void SetLobbyObserver(ILobbyManager* lobbyManager) = 0;
  virtual void ClearLobbyObserver() = 0;
  virtual void SetReadyObserver(IReadyManager* readyManager) = 0;
  virtual void ClearReadyObserver() = 0;
};
