#include "lobby/TopbarSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/SystemTime.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

void ShowBadge(const platform::Weak<platform::ui::Image>& badge, bool show) {
  if (platform::ui::Image* image = badge.Get()) image->SetEnabled(show);
}

bool RechargeDue(const IUserData& user) {
  return SystemTime::Now().Ticks() >= user.RechargingTime().Ticks();
}

}  // namespace

void TopbarSubscriber::Awake() {
  GameDataManager& data = *GameDataManager::Instance();
  _iUserData = &data.IUserData_();
  _iPayoutDataList = &data.IPayoutDataList_();
  _mailDataList = &data.IMailDataList_();
  _friendRequestList = &data.IFriendDataRequestList_();
  _userDetailData = &data.UserDetailData();
  if (platform::ui::Text* nickName = _nickNameText.Get()) nickName->SetText(_iUserData->NickName());
  RefreshMoeny();
}

void TopbarSubscriber::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void TopbarSubscriber::OnEnable() {
  _iUserData->SetObserver(this);
  _iPayoutDataList->SetTopbarObserver(this);
  _mailDataList->SetTopbarObserver(this);
  _friendRequestList->SetTopbarObserver(this);
  _userDetailData->SetTopbarObserver(this);
  RefreshPayoutNotice();
  RefreshMailNotice();
  RefreshRechargingNotice();
  RefreshFriendNotice();
  RefreshPortrait();
}

void TopbarSubscriber::OnDisable() {
  if (GameDataManager::Existing() == nullptr) return;
  _iUserData->ClearObserver();
  _iPayoutDataList->ClearTopbarObserver();
  _mailDataList->ClearTopbarObserver();
  _friendRequestList->ClearTopbarObserver();
  _userDetailData->ClearTopbarObserver();
}

void TopbarSubscriber::Update() {
  // Comes on by itself once the time passes; only the refresh after a recharge switches it off.
  platform::ui::Image* badge = _freeNoticeImage.Get();
  if (badge != nullptr && !badge->Enabled() && RechargeDue(*_iUserData)) badge->SetEnabled(true);
}

void TopbarSubscriber::RefreshMoeny() {
  if (platform::ui::Text* gold = _goldText.Get()) gold->SetText(platform::FormatN0(_iUserData->Gold()));
  if (platform::ui::Text* dia = _diaText.Get()) dia->SetText(platform::FormatN0(_iUserData->Dia()));
}

void TopbarSubscriber::RefreshPayoutNotice() {
  ShowBadge(_payoutNoticeImage, _iPayoutDataList->IsPayout());
}

void TopbarSubscriber::RefreshMailNotice() {
  ShowBadge(_mailNoticeImage, _mailDataList->IsMail());
}

void TopbarSubscriber::RefreshRechargingNotice() {
  ShowBadge(_freeNoticeImage, RechargeDue(*_iUserData));
}

void TopbarSubscriber::RefreshFriendNotice() {
  ShowBadge(_friendNoticeImage, GameDataManager::Instance()->FriendRequestCount() > 0);
}

void TopbarSubscriber::RefreshMyDetail() {
  if (_lobbyManager != nullptr) _lobbyManager->OnMyDetailPopup();
}

void TopbarSubscriber::RefreshPortrait() {
  platform::ui::RawImage* portrait = _portraitImage.Get();
  PortraitManager* portraits = PortraitManager::Instance();
  if (portrait != nullptr && portraits != nullptr)
    portrait->SetTexture(portraits->GetPortrait(_iUserData->FaceIndex()));
}

void TopbarSubscriber::PageChangeEffect() const {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::PageChange);
}

void TopbarSubscriber::OnMainPage(bool enable) {
  if (!enable) return;
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnMainPage();
}

void TopbarSubscriber::OnPayoutPage(bool enable) {
  if (!enable) return;
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnPayoutPage();
}

void TopbarSubscriber::OnMailPage(bool enable) {
  if (!enable) return;
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnMailPage();
}

void TopbarSubscriber::OnFriendPage(bool enable) {
  if (!enable) return;
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnFriendPage();
}

void TopbarSubscriber::OnShopPage(bool enable) {
  if (!enable) {
    _shopType = ShopType::None;
    return;
  }
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnShopPage(_shopType);
}

void TopbarSubscriber::OnShopPage(int32_t type) {
  PageChangeEffect();
  _shopType = static_cast<ShopType>(type);
  platform::ui::Toggle* shop = _shopToggle.Get();
  if (shop == nullptr || shop->IsOn()) {
    if (_lobbyManager != nullptr) _lobbyManager->OnShopPage(_shopType);
  } else {
    shop->SetIsOn(true);  // its handler opens the shop on that tab
  }
}

void TopbarSubscriber::OnSetupPopup() {
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnSetupPopup();
}

void TopbarSubscriber::OnGuide() {
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnGuide();
}

void TopbarSubscriber::OnPortraitSelect() {
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnPortraitSelectPopup();
}

void TopbarSubscriber::OnMyDetail() {
  PageChangeEffect();
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestMyDetail(_iUserData->UserNo());
}
