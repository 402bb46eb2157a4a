#pragma once

#include <cstdint>

#include "core/data/GameEnums.h"
#include "core/data/LobbySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class IFriendDataRequestList;
class IFriendDetailData;
class ILobbyManager;
class ILobbyNetworkManager;
class IMailDataList;
class IPayoutDataList;
class IUserData;
namespace platform::ui {
class Image;
class RawImage;
class Text;
class Toggle;
}  // namespace platform::ui

// The lobby's top bar (template "Topbar"): balances, nickname and portrait, the four notice badges, the
// exclusive page toggles and the shop, set-up, guide, own-detail and portrait buttons. It observes the
// player's data while shown.
class TopbarSubscriber : public platform::Component, public ITopbarSubscriber {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  void RefreshMoeny() override;
  void RefreshPayoutNotice() override;
  void RefreshMailNotice() override;
  void RefreshRechargingNotice() override;
  void RefreshFriendNotice() override;
  void RefreshMyDetail() override;
  void RefreshPortrait() override;

  // Page toggles: only a toggle switching on changes the page.
  void OnMainPage(bool enable);
  void OnPayoutPage(bool enable);
  void OnMailPage(bool enable);
  void OnFriendPage(bool enable);
  void OnShopPage(bool enable);
  // Shop buttons, each bound to a tab number.
  void OnShopPage(int32_t type);
  void OnSetupPopup();
  void OnGuide();
  void OnPortraitSelect();
  void OnMyDetail();

  ShopType CurrentShopType() const { return _shopType; }

  // Wired in the template.
  platform::Weak<platform::ui::Text> _goldText;
  platform::Weak<platform::ui::Text> _diaText;
  platform::Weak<platform::ui::Text> _nickNameText;
  platform::Weak<platform::ui::Image> _payoutNoticeImage;
  platform::Weak<platform::ui::Image> _mailNoticeImage;
  platform::Weak<platform::ui::Image> _freeNoticeImage;
  platform::Weak<platform::ui::Image> _friendNoticeImage;
  // The white counts on the payout, mail and friend badges (the free-coin badge is a plain dot).
  platform::Weak<platform::ui::Text> _payoutNoticeCountText;
  platform::Weak<platform::ui::Text> _mailNoticeCountText;
  platform::Weak<platform::ui::Text> _friendNoticeCountText;
  platform::Weak<platform::ui::Toggle> _shopToggle;
  platform::Weak<platform::ui::RawImage> _portraitImage;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PageChangeEffect() const;

  IUserData* _iUserData = nullptr;
  IPayoutDataList* _iPayoutDataList = nullptr;
  IMailDataList* _mailDataList = nullptr;
  IFriendDataRequestList* _friendRequestList = nullptr;
  ::IFriendDetailData* _userDetailData = nullptr;
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  ShopType _shopType = ShopType::None;
};
