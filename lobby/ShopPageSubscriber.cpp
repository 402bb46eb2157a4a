/*
 * Hands each product its table row and icon, switches the tabs and keeps the mileage text current.
 * Initalize matches products, rows and icons purely by position, and the tab toggles and tab
 * objects share the ShopType value as their index. While enabled, the page observes the user data
 * for mileage changes.
 */
#include "lobby/ShopPageSubscriber.h"

#include <cstddef>

#include "core/data/GameDataManager.h"
#include "lobby/RechargingSubscriber.h"
#include "lobby/ShopProductSubscriber.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

void ShopPageSubscriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) _iUserData = &data->IUserData_();
  // Remembered before any scrolling, as SetOriginScrollPos returns the content to this position.
  if (platform::ui::RectTransform* content = _contentRectTrans.Get())
    _originPos = content->AnchoredPosition();
}

void ShopPageSubscriber::Initalize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
  const std::vector<ShopProductSubscriber*> products =
      GetGameObject().GetComponentsInChildren<ShopProductSubscriber>(true);
  for (std::size_t k = 0; k < products.size(); ++k) {
    // The third product found gets row 3 and icon position 2, so reordering the products in the
    // hierarchy changes what each one sells. A product past the end of the icons gets null and
    // hides itself.
    std::shared_ptr<platform::ui::Texture> icon = k < _shopIcons.size() ? _shopIcons[k] : nullptr;
    products[k]->Initialize(lobbyManager, lobbyNetworkManager, static_cast<int32_t>(k + 1), std::move(icon));
  }
  if (auto* block = GetGameObject().GetComponentInChildren<RechargingSubscriber>(true))
    block->Initialize(lobbyNetworkManager);
}

void ShopPageSubscriber::SetShopActive(ShopType shopType) {
  if (shopType == ShopType::None) return;
  const auto position = static_cast<std::size_t>(shopType);
  // The conversion to an unsigned type turns a negative value into a huge one, so this single test
  // covers both ends.
  if (position >= _shopToggles.size()) return;
  if (platform::ui::Toggle* toggle = _shopToggles[position].Get()) toggle->SetIsOn(true);
}

void ShopPageSubscriber::SetOriginScrollPos() {
  SetShopActive(ShopType::Dia);
  if (platform::ui::RectTransform* content = _contentRectTrans.Get())
    content->SetAnchoredPosition(_originPos);
}

void ShopPageSubscriber::OnEnable() {
  if (_iUserData == nullptr) return;
  _iUserData->SetMileageObserver(this);
  // Catches up on mileage that changed while the page was disabled and not observing.
  RefreshMileage();
}

void ShopPageSubscriber::OnDisable() {
  if (_iUserData != nullptr) _iUserData->ClearMileageObserver();
}

void ShopPageSubscriber::RefreshMileage() {
  if (platform::ui::Text* text = _mileageText.Get(); text != nullptr && _iUserData != nullptr)
    text->SetText(platform::FormatN0(_iUserData->Mileage()));
}

void ShopPageSubscriber::ShowTab(ShopType shopType, bool enable) {
  const auto position = static_cast<std::size_t>(shopType);
  if (position >= _tabObjects.size()) return;
  if (platform::GameObject* tab = _tabObjects[position].Get()) tab->SetActive(enable);
}
