// The friend and shop pages and the set-up, portrait and own-detail pop-ups, known to the registry
// that wires the "lobbyui" templates.
#include "core/ui/AScrollController.h"
#include "core/ui/AScrollObject.h"
#include "lobby/FriendAddSubscriber.h"
#include "lobby/FriendDetailSubscribers.h"
#include "lobby/FriendLineSubscribers.h"
#include "lobby/FriendListSubscriber.h"
#include "lobby/FriendPageSubscriber.h"
#include "lobby/LobbyTypes.h"
#include "lobby/MyDetailPopupSubscriber.h"
#include "lobby/PortraitSelectPopupSubscriber.h"
#include "lobby/RechargingSubscriber.h"
#include "lobby/SetupPopupSubscriber.h"
#include "lobby/ShopPageSubscriber.h"
#include "lobby/ShopProductSubscriber.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Ui.h"

namespace {

// One template serves both friend line types, as they have the same member names; a type lacking
// one of them fails to compile here. The lines use _unkownObject, while the detail panels and
// FriendAddSubscriber use _unknownObject, so the two names are not interchangeable.
template <typename Line>
void RegisterFriendLine(platform::TypeRegistry& registry, const char* name) {
  // The template keyword before Base is needed because the builder's type depends on Line; without
  // it the compiler would read the < that follows as less-than.
  registry.Register<Line>(name)
      .template Base<AScrollObject>()
      .Field("_nickNameText", &Line::_nickNameText)
      .Field("_rankText", &Line::_rankText)
      .Field("_unkownObject", &Line::_unkownObject)
      .Field("_onlineObject", &Line::_onlineObject)
      .Field("_offlineObject", &Line::_offlineObject)
      .Method("OnFriendDetail", &Line::OnFriendDetail);
}

// Registers the eight fields and the OnDelete method that both detail panels have, then hands back
// the builder so that the caller can add what only its own panel has.
template <typename Panel>
platform::TypeBuilder<Panel> RegisterDetailPanel(platform::TypeRegistry& registry, const char* name) {
  auto builder = registry.Register<Panel>(name);
  builder.Field("_portraitImage", &Panel::_portraitImage)
      .Field("_nickNameText", &Panel::_nickNameText)
      .Field("_zortaRankText", &Panel::_zortaRankText)
      .Field("_unknownObject", &Panel::_unknownObject)
      .Field("_logoutTimeText", &Panel::_logoutTimeText)
      .Field("_zortaCoinText", &Panel::_zortaCoinText)
      .Field("_earningRateText", &Panel::_earningRateText)
      .Field("_accruedPrizeText", &Panel::_accruedPrizeText)
      .Method("OnDelete", &Panel::OnDelete);
  return builder;
}

void RegisterFriendTypes(platform::TypeRegistry& registry) {
  // Other code may have registered AScrollObject already, so it is looked up first. This comes
  // before the line types because they name it as their base.
  if (registry.Find<AScrollObject>() == nullptr) registry.Register<AScrollObject>("AScrollObject");
  RegisterFriendLine<FriendLineSubscriber>(registry, "FriendLineSubscriber");
  RegisterFriendLine<FriendRequestLineSubscriber>(registry, "FriendRequestLineSubscriber");

  // Four more texts on top of the shared eight make twelve fields for this panel; the next one
  // keeps the eight and adds OnAccept beside OnDelete.
  RegisterDetailPanel<FriendListDetailSubscriber>(registry, "FriendListDetailSubscriber")
      .Field("_winText", &FriendListDetailSubscriber::_winText)
      .Field("_showText", &FriendListDetailSubscriber::_showText)
      .Field("_quinellaText", &FriendListDetailSubscriber::_quinellaText)
      .Field("_exactaText", &FriendListDetailSubscriber::_exactaText);
  RegisterDetailPanel<FriendAddDetailSubscriber>(registry, "FriendAddDetailSubscriber")
      .Method("OnAccept", &FriendAddDetailSubscriber::OnAccept);

  // The handles form a chain: the page holds the list and add parts, and each of those holds a
  // scroll list and a detail panel of its own type.
  registry.Register<FriendListSubscriber>("FriendListSubscriber")
      .Field("_friendNumberText", &FriendListSubscriber::_friendNumberText)
      .Field("_scrollCtrl", &FriendListSubscriber::_scrollCtrl)
      .Field("_friendDetailSub", &FriendListSubscriber::_friendDetailSub);
  // OnSearch and OnRequest are the operations reachable by name here; OnAccept is registered on
  // the detail panel instead.
  registry.Register<FriendAddSubscriber>("FriendAddSubscriber")
      .Field("_searchField", &FriendAddSubscriber::_searchField)
      .Field("_searchObject", &FriendAddSubscriber::_searchObject)
      .Field("_searchNickNameText", &FriendAddSubscriber::_searchNickNameText)
      .Field("_searchRankText", &FriendAddSubscriber::_searchRankText)
      .Field("_unknownObject", &FriendAddSubscriber::_unknownObject)
      .Field("_onlineObject", &FriendAddSubscriber::_onlineObject)
      .Field("_offlineObject", &FriendAddSubscriber::_offlineObject)
      .Field("_friendNumberText", &FriendAddSubscriber::_friendNumberText)
      .Field("_scrollCtrl", &FriendAddSubscriber::_scrollCtrl)
      .Field("_friendAddDetailSub", &FriendAddSubscriber::_friendAddDetailSub)
      .Method("OnSearch", &FriendAddSubscriber::OnSearch)
      .Method("OnRequest", &FriendAddSubscriber::OnRequest);
  // RegisterLobbyPopupTypes looks for this type to tell whether the whole set has been registered,
  // so it must stay registered even if the others are regrouped.
  registry.Register<FriendPageSubscriber>("FriendPageSubscriber")
      .Field("_friendListSub", &FriendPageSubscriber::_friendListSub)
      .Field("_friendAddSub", &FriendPageSubscriber::_friendAddSub)
      .Method("OnFriendListTab", &FriendPageSubscriber::OnFriendListTab)
      .Method("OnFriendAddTab", &FriendPageSubscriber::OnFriendAddTab);
}

void RegisterShopTypes(platform::TypeRegistry& registry) {
  // LobbyManager::OnGuide sends SetOriginScrollPos by name to the shop page, so that entry must
  // keep its string. SetShopActive needs no entry, because LobbyManager calls it directly on the
  // subscriber it keeps.
  registry.Register<ShopPageSubscriber>("ShopPageSubscriber")
      .Field("_shopIcons", &ShopPageSubscriber::_shopIcons)
      .Field("_shopToggles", &ShopPageSubscriber::_shopToggles)
      .Field("_tabObjects", &ShopPageSubscriber::_tabObjects)
      .Field("_mileageText", &ShopPageSubscriber::_mileageText)
      .Field("_contentRectTrans", &ShopPageSubscriber::_contentRectTrans)
      .Method("SetOriginScrollPos", &ShopPageSubscriber::SetOriginScrollPos)
      .Method("OnDiaTab", &ShopPageSubscriber::OnDiaTab)
      .Method("OnGoldTab", &ShopPageSubscriber::OnGoldTab)
      .Method("OnVIPTab", &ShopPageSubscriber::OnVIPTab);
  registry.Register<ShopProductSubscriber>("ShopProductSubscriber")
      .Field("_iconImage", &ShopProductSubscriber::_iconImage)
      .Field("_amountText", &ShopProductSubscriber::_amountText)
      .Field("_currencyText", &ShopProductSubscriber::_currencyText)
      .Field("_priceText", &ShopProductSubscriber::_priceText)
      .Method("OnBuyProduct", &ShopProductSubscriber::OnBuyProduct);
  // OnReChargeCoin, with its capital C, is the name to wire to; the main page's OnRequestRecharge
  // is a separate operation on another type.
  registry.Register<RechargingSubscriber>("RechargingSubscriber")
      .Field("_rechargeTimeText", &RechargingSubscriber::_rechargeTimeText)
      .Field("_blockObject", &RechargingSubscriber::_blockObject)
      .Method("OnReChargeCoin", &RechargingSubscriber::OnReChargeCoin);
}

void RegisterPopupTypes(platform::TypeRegistry& registry) {
  // LobbyManager makes and shows pop-ups but has no call that hides one, so closing is left to the
  // pop-up: this type, the portrait pop-up and the own-detail pop-up each register an OnClose. If
  // the object still exists afterwards, ShowPopup sets it active again without a new init.
  registry.Register<SetupPopupSubscriber>("SetupPopupSubscriber")
      .Field("_userIDText", &SetupPopupSubscriber::_userIDText)
      .Field("_effectSoundToggles", &SetupPopupSubscriber::_effectSoundToggles)
      .Field("_bgmToggles", &SetupPopupSubscriber::_bgmToggles)
      .Field("_platformObjects", &SetupPopupSubscriber::_platformObjects)
      .Field("_languageDropdown", &SetupPopupSubscriber::_languageDropdown)
      .Method("OnEffectSound", &SetupPopupSubscriber::OnEffectSound)
      .Method("OnBGM", &SetupPopupSubscriber::OnBGM)
      .Method("OnClose", &SetupPopupSubscriber::OnClose)
      .Method("OnHelpDesk", &SetupPopupSubscriber::OnHelpDesk)
      .Method("OnPrivacyPolicy", &SetupPopupSubscriber::OnPrivacyPolicy)
      .Method("OnTermsOfUse", &SetupPopupSubscriber::OnTermsOfUse)
      .Method("OnLoginGoogle", &SetupPopupSubscriber::OnLoginGoogle)
      .Method("OnLoginFacebook", &SetupPopupSubscriber::OnLoginFacebook)
      .Method("OnLoginVelko", &SetupPopupSubscriber::OnLoginVelko)
      .Method("OnLanguageDropDown", &SetupPopupSubscriber::OnLanguageDropDown);
  // A type of its own with one wired field and no method registered, so nothing can call into it
  // by name.
  registry.Register<SetupGuestController>("SetupGuestController")
      .Field("_velkoLogin", &SetupGuestController::_velkoLogin);
  registry.Register<PortraitSelectPopupSubscriber>("PortraitSelectPopupSubscriber")
      .Field("_toggles", &PortraitSelectPopupSubscriber::_toggles)
      .Field("_images", &PortraitSelectPopupSubscriber::_images)
      .Method("OnSelect", &PortraitSelectPopupSubscriber::OnSelect)
      .Method("OnClose", &PortraitSelectPopupSubscriber::OnClose);
  // RegisterDetailPanel does not fit here, although many names agree: this type registers
  // _rankText instead of _zortaRankText, no _logoutTimeText, and OnClose instead of OnDelete.
  // LobbyManager runs no init on this pop-up, so it passes in neither itself nor the network
  // manager.
  registry.Register<MyDetailPopupSubscriber>("MyDetailPopupSubscriber")
      .Field("_portraitImage", &MyDetailPopupSubscriber::_portraitImage)
      .Field("_nickNameText", &MyDetailPopupSubscriber::_nickNameText)
      .Field("_rankText", &MyDetailPopupSubscriber::_rankText)
      .Field("_unknownObject", &MyDetailPopupSubscriber::_unknownObject)
      .Field("_zortaCoinText", &MyDetailPopupSubscriber::_zortaCoinText)
      .Field("_earningRateText", &MyDetailPopupSubscriber::_earningRateText)
      .Field("_accruedPrizeText", &MyDetailPopupSubscriber::_accruedPrizeText)
      .Field("_winText", &MyDetailPopupSubscriber::_winText)
      .Field("_showText", &MyDetailPopupSubscriber::_showText)
      .Field("_quinellaText", &MyDetailPopupSubscriber::_quinellaText)
      .Field("_exactaText", &MyDetailPopupSubscriber::_exactaText)
      .Method("OnClose", &MyDetailPopupSubscriber::OnClose);
}

}  // namespace

void RegisterLobbyPopupTypes(platform::TypeRegistry& registry) {
  // RegisterFriendTypes registers FriendPageSubscriber, so a second call on the same registry
  // returns at once. RegisterLobbyPageTypes tests for LobbyManager instead, so having run one does
  // not keep the other from running.
  if (registry.Find<FriendPageSubscriber>() != nullptr) return;
  RegisterFriendTypes(registry);
  RegisterShopTypes(registry);
  RegisterPopupTypes(registry);
}
