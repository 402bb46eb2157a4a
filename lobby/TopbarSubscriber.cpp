/*
 * Fills the top bar's texts, portrait and notice badges from the player's data, and passes its
 * toggles and buttons on to the lobby manager. Awake stores pointers to the data objects, and
 * OnEnable registers the bar with them, so Awake has to run first. While the bar is shown, those
 * objects call the Refresh methods; OnDisable ends that. A shop button and the shop toggle share
 * _shopType, which carries the wanted tab from the button's handler to the toggle's.
 */
#include "lobby/TopbarSubscriber.h"

#include <cstdint>
#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/SystemTime.h"
#include "lobby/LobbyLists.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// A badge that is not wired is skipped, so a template may leave it out.
void ShowBadge(const platform::Weak<platform::ui::Image>& badge, bool show) {
  if (platform::ui::Image* image = badge.Get()) image->SetEnabled(show);
}

// A counted badge: its count shows with the dot.
void ShowBadge(const platform::Weak<platform::ui::Image>& badge,
               const platform::Weak<platform::ui::Text>& count, bool show, int32_t waiting) {
  // The dot is set before the count is looked up, so it still works where no count text is wired.
  ShowBadge(badge, show);
  platform::ui::Text* text = count.Get();
  if (text == nullptr) return;
  text->SetEnabled(show);
  // A count of 9 shows as "9", and 10 or more as "9+". When hidden, the old text may stay, because
  // the next show rewrites it.
  if (show) text->SetText(waiting > 9 ? std::string("9+") : std::to_string(waiting));
}

// The limit itself counts as due: with equal ticks this is true. Update and
// RefreshRechargingNotice share it, so they cannot disagree on the moment.
bool RechargeDue(const IUserData& user) {
  return SystemTime::Now().Ticks() >= user.RechargingTime().Ticks();
}

}  // namespace

// The pointers lead into the data manager and are not owned here. Other methods use them without a
// null check, so this must run before any of them.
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

// Changes made while the bar was hidden were not reported to it, so the badges and the portrait
// are redrawn from the current values after registering.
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
  // The stored pointers lead into the data manager, so once it is gone they must not be touched,
  // not even to unregister.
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
  // Testing Enabled() first spares the clock reading on frames where the dot is already on.
  if (badge != nullptr && !badge->Enabled() && RechargeDue(*_iUserData)) badge->SetEnabled(true);
}

void TopbarSubscriber::RefreshMoeny() {
  if (platform::ui::Text* gold = _goldText.Get()) gold->SetText(platform::FormatN0(_iUserData->Gold()));
  if (platform::ui::Text* dia = _diaText.Get()) dia->SetText(platform::FormatN0(_iUserData->Dia()));
}

void TopbarSubscriber::RefreshPayoutNotice() {
  const GameDataManager& data = *GameDataManager::Instance();
  // IsPayout decides whether the badge shows at all, and the counted entries only supply its
  // number: true with 12 unreceived gives the dot and "9+".
  ShowBadge(_payoutNoticeImage, _payoutNoticeCountText, _iPayoutDataList->IsPayout(),
            CountUnreceived(data.PayoutListCount(), [&data](int32_t i) { return data.GetPayoutData(i); }));
}

void TopbarSubscriber::RefreshMailNotice() {
  const GameDataManager& data = *GameDataManager::Instance();
  ShowBadge(_mailNoticeImage, _mailNoticeCountText, _mailDataList->IsMail(),
            CountUnreceived(data.MailListCount(), [&data](int32_t i) { return data.GetMailData(i); }));
}

void TopbarSubscriber::RefreshRechargingNotice() {
  ShowBadge(_freeNoticeImage, RechargeDue(*_iUserData));
}

void TopbarSubscriber::RefreshFriendNotice() {
  const int32_t requests = GameDataManager::Instance()->FriendRequestCount();
  // One number decides and fills the badge: 0 hides dot and count, 3 shows the dot with "3".
  ShowBadge(_friendNoticeImage, _friendNoticeCountText, requests > 0, requests);
}

void TopbarSubscriber::RefreshMyDetail() {
  // Completes what OnMyDetail starts: that sends the request, and the popup opens here once the
  // detail data notifies the bar.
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
  // Changing pages also switches the previous toggle off, which calls its handler too; without
  // this test the page left behind would be opened again.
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
    // Forgets the tab on leaving the shop, so that pressing the toggle later opens it with None
    // and not with the last button's tab.
    _shopType = ShopType::None;
    return;
  }
  PageChangeEffect();
  if (_lobbyManager != nullptr) _lobbyManager->OnShopPage(_shopType);
}

void TopbarSubscriber::OnShopPage(int32_t type) {
  PageChangeEffect();
  // Stored before the toggle is touched, because switching it on runs the other overload, which
  // reads _shopType. The numbers bound to the buttons must match the values of ShopType.
  _shopType = static_cast<ShopType>(type);
  platform::ui::Toggle* shop = _shopToggle.Get();
  // A toggle that is already on has no change to report, so its handler cannot be relied on and
  // the manager is called directly, as it is when no toggle is wired.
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
