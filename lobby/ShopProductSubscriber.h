#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyManager;
class ILobbyNetworkManager;
class IUserData;
namespace platform::ui {
class RawImage;
class Text;
class Texture;
}  // namespace platform::ui

// One product of the shop page: a shop table row bought for cash through the store (it gives dia) or
// for dia (it gives gold).
class ShopProductSubscriber : public platform::Component {
 public:
  // index: the product's shop table row, from 1. A product without a row or an icon is hidden.
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager, int32_t index,
                  std::shared_ptr<platform::ui::Texture> iconTexture);
  void OnBuyProduct();

  platform::Weak<platform::ui::RawImage> _iconImage;
  platform::Weak<platform::ui::Text> _amountText;
  platform::Weak<platform::ui::Text> _currencyText;
  platform::Weak<platform::ui::Text> _priceText;

 private:
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  IUserData* _userData = nullptr;
  int32_t _shopIndex = 0;
  int32_t _storeIndex = 0;  // the row's product number, the store's ID of a cash product
  bool _isCash = false;
  bool _isSold = false;
  int32_t _payDiaAmount = 0;
};
