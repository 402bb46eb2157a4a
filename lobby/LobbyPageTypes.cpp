/*
 * Describes the lobby manager, the top bar, the main page, the stadium entries and the mail and
 * payout pages with their lines to the type registry, so that fields can be filled and methods
 * called by name. One function does it all, with one chain of calls for each type. The strings are
 * the keys for wiring and for SendMessage, so they must stay in step with the scene and the
 * templates even when a C++ member is renamed.
 */
#include "core/ui/AScrollController.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyTypes.h"
#include "lobby/MailLineSubscriber.h"
#include "lobby/MailPageSubscriber.h"
#include "lobby/MainPageSubscriber.h"
#include "lobby/PayoutLineSubscriber.h"
#include "lobby/PayoutPageSubscriber.h"
#include "lobby/StadiumSubscriber.h"
#include "lobby/TopbarSubscriber.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void RegisterLobbyPageTypes(platform::TypeRegistry& registry) {
  // LobbyManager stands for the whole set: it is registered first, so a second call with the same
  // registry finds it and leaves before any type is registered twice.
  if (registry.Find<LobbyManager>() != nullptr) return;

  // The five fields are the handles wired in the scene, and Start already reads _canvasRoot, so
  // they must be filled before it runs. Only the six methods listed here can be called by name;
  // the other ILobbyManager calls, such as OnShopPage with its ShopType or SetErrorMessage, are
  // left to C++ callers.
  registry.Register<LobbyManager>("LobbyManager")
      .Field("_canvasRoot", &LobbyManager::_canvasRoot)
      .Field("_messageBoxRoot", &LobbyManager::_messageBoxRoot)
      .Field("_errorBoxRoot", &LobbyManager::_errorBoxRoot)
      .Field("_guideRoot", &LobbyManager::_guideRoot)
      .Field("_indicatorObject", &LobbyManager::_indicatorObject)
      .Method("OnMainPage", &LobbyManager::OnMainPage)
      .Method("OnPayoutPage", &LobbyManager::OnPayoutPage)
      .Method("OnMailPage", &LobbyManager::OnMailPage)
      .Method("OnFriendPage", &LobbyManager::OnFriendPage)
      .Method("OnSetupPopup", &LobbyManager::OnSetupPopup)
      .Method("OnGuide", &LobbyManager::OnGuide);

  // OnShopPage has a bool and an int32_t overload, so a plain &TopbarSubscriber::OnShopPage would
  // be ambiguous; each cast picks one. Names repeated from LobbyManager, such as OnMainPage,
  // belong to this type's own registration. The payout, mail and friend notices have an image and
  // a count text, the free notice an image alone.
  registry.Register<TopbarSubscriber>("TopbarSubscriber")
      .Field("_goldText", &TopbarSubscriber::_goldText)
      .Field("_diaText", &TopbarSubscriber::_diaText)
      .Field("_nickNameText", &TopbarSubscriber::_nickNameText)
      .Field("_payoutNoticeImage", &TopbarSubscriber::_payoutNoticeImage)
      .Field("_mailNoticeImage", &TopbarSubscriber::_mailNoticeImage)
      .Field("_freeNoticeImage", &TopbarSubscriber::_freeNoticeImage)
      .Field("_friendNoticeImage", &TopbarSubscriber::_friendNoticeImage)
      .Field("_payoutNoticeCountText", &TopbarSubscriber::_payoutNoticeCountText)
      .Field("_mailNoticeCountText", &TopbarSubscriber::_mailNoticeCountText)
      .Field("_friendNoticeCountText", &TopbarSubscriber::_friendNoticeCountText)
      .Field("_shopToggle", &TopbarSubscriber::_shopToggle)
      .Field("_portraitImage", &TopbarSubscriber::_portraitImage)
      .Method("OnMainPage", &TopbarSubscriber::OnMainPage)
      .Method("OnPayoutPage", &TopbarSubscriber::OnPayoutPage)
      .Method("OnMailPage", &TopbarSubscriber::OnMailPage)
      .Method("OnFriendPage", &TopbarSubscriber::OnFriendPage)
      .Method("OnShopPage", static_cast<void (TopbarSubscriber::*)(bool)>(&TopbarSubscriber::OnShopPage))
      // The shop buttons' overload: operations are found by name, so it has one of its own.
      .Method("OnShopTab", static_cast<void (TopbarSubscriber::*)(int32_t)>(&TopbarSubscriber::OnShopPage))
      .Method("OnSetupPopup", &TopbarSubscriber::OnSetupPopup)
      .Method("OnGuide", &TopbarSubscriber::OnGuide)
      .Method("OnPortraitSelect", &TopbarSubscriber::OnPortraitSelect)
      .Method("OnMyDetail", &TopbarSubscriber::OnMyDetail);

  // SetOriginScrollPos is listed because LobbyManager::OnGuide sends it by that name when this
  // page is current; without the entry the name would not be found on this type.
  // ShopPageSubscriber registers the same name for the same call.
  registry.Register<MainPageSubscriber>("MainPageSubscriber")
      .Field("_statidumTextures", &MainPageSubscriber::_statidumTextures)
      .Field("_contentRectTrans", &MainPageSubscriber::_contentRectTrans)
      .Method("OnSetupPopup", &MainPageSubscriber::OnSetupPopup)
      .Method("OnFreePay", &MainPageSubscriber::OnFreePay)
      .Method("OnRequestRecharge", &MainPageSubscriber::OnRequestRecharge)
      .Method("SetOriginScrollPos", &MainPageSubscriber::SetOriginScrollPos);

  // Registered without a base, unlike the mail and payout lines, so this entry does not tie it to
  // AScrollObject.
  registry.Register<StadiumSubscriber>("StadiumSubscriber")
      .Field("_stadiumPortrait", &StadiumSubscriber::_stadiumPortrait)
      .Field("_stadiumNameText", &StadiumSubscriber::_stadiumNameText)
      .Field("_moneyText", &StadiumSubscriber::_moneyText)
      .Field("_bettingText", &StadiumSubscriber::_bettingText)
      .Field("_remainTimeImage", &StadiumSubscriber::_remainTimeImage)
      .Field("_remainTimeText", &StadiumSubscriber::_remainTimeText)
      .Field("_raceText", &StadiumSubscriber::_raceText)
      .Field("_racingCoverImage", &StadiumSubscriber::_racingCoverImage)
      .Field("_enterButton", &StadiumSubscriber::_enterButton)
      .Method("OnEnterStadium", &StadiumSubscriber::OnEnterStadium);

  // The gold, dia and mileage handles come as image and text pairs, the form in which ShowAmount
  // takes its targets.
  registry.Register<MailPageSubscriber>("MailPageSubscriber")
      .Field("_allToggle", &MailPageSubscriber::_allToggle)
      .Field("_contentsText", &MailPageSubscriber::_contentsText)
      .Field("_goldImage", &MailPageSubscriber::_goldImage)
      .Field("_goldText", &MailPageSubscriber::_goldText)
      .Field("_diaImage", &MailPageSubscriber::_diaImage)
      .Field("_diaText", &MailPageSubscriber::_diaText)
      .Field("_mileageImage", &MailPageSubscriber::_mileageImage)
      .Field("_mileageText", &MailPageSubscriber::_mileageText)
      .Field("_receiveButton", &MailPageSubscriber::_receiveButton)
      .Field("_receiveAllButton", &MailPageSubscriber::_receiveAllButton)
      .Field("_deleteButton", &MailPageSubscriber::_deleteButton)
      .Field("_scrollCtrl", &MailPageSubscriber::_scrollCtrl)
      .Method("OnReceiveMail", &MailPageSubscriber::OnReceiveMail)
      .Method("OnReceiveAllMail", &MailPageSubscriber::OnReceiveAllMail)
      .Method("OnRemoveMail", &MailPageSubscriber::OnRemoveMail)
      .Method("OnAllSelect", &MailPageSubscriber::OnAllSelect);

  // Base tells the registry that this line is also an AScrollObject. That type gets no entry of
  // its own here; RegisterFriendTypes adds one if the registry has none.
  registry.Register<MailLineSubscriber>("MailLineSubscriber")
      .Base<AScrollObject>()
      .Field("_removeToggle", &MailLineSubscriber::_removeToggle)
      .Field("_titleText", &MailLineSubscriber::_titleText)
      .Field("_timeText", &MailLineSubscriber::_timeText)
      .Field("_itemImage", &MailLineSubscriber::_itemImage)
      .Field("_remainText", &MailLineSubscriber::_remainText)
      .Method("OnSelect", &MailLineSubscriber::OnSelect)
      .Method("OnCheckRemoveMail", &MailLineSubscriber::OnCheckRemoveMail)
      .Method("OnCheckRefresh", &MailLineSubscriber::OnCheckRefresh);

  // Follows the mail page, except that gold is the only amount, so there are no dia or mileage
  // handles. The receive and remove operations carry names of their own, while OnAllSelect is the
  // same in both.
  registry.Register<PayoutPageSubscriber>("PayoutPageSubscriber")
      .Field("_allToggle", &PayoutPageSubscriber::_allToggle)
      .Field("_contentsText", &PayoutPageSubscriber::_contentsText)
      .Field("_goldImage", &PayoutPageSubscriber::_goldImage)
      .Field("_goldText", &PayoutPageSubscriber::_goldText)
      .Field("_receiveButton", &PayoutPageSubscriber::_receiveButton)
      .Field("_scrollCtrl", &PayoutPageSubscriber::_scrollCtrl)
      .Field("_deleteButton", &PayoutPageSubscriber::_deleteButton)
      .Field("_receiveAllButton", &PayoutPageSubscriber::_receiveAllButton)
      .Method("OnReceivePayout", &PayoutPageSubscriber::OnReceivePayout)
      .Method("OnReceiveAllPayout", &PayoutPageSubscriber::OnReceiveAllPayout)
      .Method("OnRemovePayout", &PayoutPageSubscriber::OnRemovePayout)
      .Method("OnAllSelect", &PayoutPageSubscriber::OnAllSelect);

  // Mirrors the mail line, with _goldImage where that has _itemImage and OnCheckRemovePayout where
  // that has OnCheckRemoveMail, so wiring made for one line type does not fit the other unchanged.
  registry.Register<PayoutLineSubscriber>("PayoutLineSubscriber")
      .Base<AScrollObject>()
      .Field("_removeToggle", &PayoutLineSubscriber::_removeToggle)
      .Field("_titleText", &PayoutLineSubscriber::_titleText)
      .Field("_timeText", &PayoutLineSubscriber::_timeText)
      .Field("_goldImage", &PayoutLineSubscriber::_goldImage)
      .Field("_remainText", &PayoutLineSubscriber::_remainText)
      .Method("OnSelect", &PayoutLineSubscriber::OnSelect)
      .Method("OnCheckRemovePayout", &PayoutLineSubscriber::OnCheckRemovePayout)
      .Method("OnCheckRefresh", &PayoutLineSubscriber::OnCheckRefresh);
}
