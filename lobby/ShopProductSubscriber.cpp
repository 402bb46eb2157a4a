/*
 * Turns one shop table row into a product that can be bought for cash or for dia. Initialize
 * decides which kind it is and stores what the purchase needs, and OnBuyProduct later relies on
 * those stored values without reading the table again. The two kinds are requested differently:
 * cash by the row's product number, dia by the row's position in the table.
 */
#include "lobby/ShopProductSubscriber.h"

#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/TableManager.h"
#include "online/client/ILobbyNetworkManager.h"
#include "online/store/Purchaser.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Composite.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int32_t kCashAmountRow = 13;
constexpr int32_t kDiaAmountRow = 14;

std::string MessageWithAmount(int32_t row, int64_t amount) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  // Without the localization manager the message is just the formatted amount.
  const std::string format = texts != nullptr ? texts->GetMessageLocalization(row) : std::string("{0}");
  return platform::Format(format, platform::FormatN0(amount));
}

void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

}  // namespace

void ShopProductSubscriber::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager,
                                       int32_t index, std::shared_ptr<platform::ui::Texture> iconTexture) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
  if (GameDataManager* data = GameDataManager::Instance()) _userData = &data->IUserData_();
  _shopIndex = index;
  const TableManager* tables = TableManager::Instance();
  // A missing table manager is treated like a missing row, so the product is hidden.
  const std::shared_ptr<const IShopProperty> row = tables != nullptr ? tables->GetShopData(index) : nullptr;
  // Nothing is offered that the table does not sell or that would show without its picture.
  _isSold = row != nullptr && iconTexture != nullptr;
  if (!_isSold) {
    GetGameObject().SetActive(false);
    return;
  }
  // The icon is moved away here, so the null test above has to come first.
  if (platform::ui::RawImage* icon = _iconImage.Get()) icon->SetTexture(std::move(iconTexture));
  _storeIndex = row->Index();
  // A cash price decides the kind: a row with both prices is sold for cash and its dia price is
  // ignored.
  if (row->PriceInCash() > 0.0f) {
    _isCash = true;
    SetText(_amountText, MessageWithAmount(kCashAmountRow, row->DiaAmount()));
    if (platform::ui::Text* currency = _currencyText.Get()) {
      currency->SetText(row->Currency());
      currency->GetGameObject().SetActive(true);
    }
    SetText(_priceText, platform::FormatGeneral(row->PriceInCash()));
  } else {
    _isCash = false;
    SetText(_amountText, MessageWithAmount(kDiaAmountRow, row->CoinAmount()));
    SetText(_priceText, platform::FormatN0(row->PayingDiaAmount()));
    // Kept for the balance test in OnBuyProduct; the label holds only formatted text.
    _payDiaAmount = row->PayingDiaAmount();
  }
}

void ShopProductSubscriber::OnBuyProduct() {
  if (!_isSold || _lobbyNetworkManager == nullptr) return;
  if (_isCash) {
    const Purchaser* purchaser = Purchaser::Instance();
    // No payload is requested until the purchaser is initialized, and the tap then does nothing.
    if (purchaser == nullptr || !purchaser->IsInit()) return;
    // The store knows a cash product by its table row's product number.
    _lobbyNetworkManager->OnLobbyRequestPayload(std::to_string(_storeIndex));
    return;
  }
  if (_userData == nullptr) return;
  // Answers a short balance locally, without a request: 50 dia against a price of 60 shows the
  // error, while exactly 60 goes through.
  if (_userData->Dia() < _payDiaAmount) {
    if (_lobbyManager != nullptr) _lobbyManager->SetErrorMessage(ErrorCode::NOT_ENOUGH_DIA);
    return;
  }
  _lobbyNetworkManager->OnLobbyRequestBuyProduct(_shopIndex);
}
