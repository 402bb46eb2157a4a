#pragma once

#include <memory>
#include <vector>

#include "core/data/GameEnums.h"
#include "core/data/LobbySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

class ILobbyManager;
class ILobbyNetworkManager;
class IUserData;
namespace platform::ui {
class RectTransform;
class Text;
class Texture;
class Toggle;
}  // namespace platform::ui

// The shop page: the shop table's products under three tabs, the player's mileage and the free-coin
// block.
class ShopPageSubscriber : public platform::Component, public IShopPageSubscriber {
 public:
  // "Initalize" is kept on purpose: the shop page's set-up alone is named so in the lobby's interfaces.
  void Initalize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  // Switches that tab on; None keeps the tab that is shown.
  void SetShopActive(ShopType shopType);
  // The first tab, with the products scrolled back to their start.
  void SetOriginScrollPos();

  void RefreshMileage() override;

  // The tabs' toggles: on shows the tab's products, off hides them.
  void OnDiaTab(bool enable) { ShowTab(ShopType::Dia, enable); }
  void OnGoldTab(bool enable) { ShowTab(ShopType::Gold, enable); }
  void OnVIPTab(bool enable) { ShowTab(ShopType::VIP, enable); }

  std::vector<std::shared_ptr<platform::ui::Texture>> _shopIcons;
  std::vector<platform::Weak<platform::ui::Toggle>> _shopToggles;
  // What each tab shows, indexed like the toggles.
  std::vector<platform::Weak<platform::GameObject>> _tabObjects;
  platform::Weak<platform::ui::Text> _mileageText;
  platform::Weak<platform::ui::RectTransform> _contentRectTrans;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTab(ShopType shopType, bool enable);

  IUserData* _iUserData = nullptr;
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  glm::vec2 _originPos{0.0f, 0.0f};
};
