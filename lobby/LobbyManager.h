#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/data/ILobbyManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ErrorBoxController;
class IServerData;
class LobbyNetworkManager;
class MessageBoxController;
class ShopPageSubscriber;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// The lobby scene's manager, on the same object as the lobby's request wrapper. It builds the top bar
// and the main page at start-up, switches the five pages, opens the pop-ups and the current page's
// guide, owns the shared OK/Cancel and error boxes, and offers reconnecting when the connection is
// lost. Everything it makes is made once from its template and afterwards only shown again; a template
// that cannot be made is logged and the lobby stays as it was.
class LobbyManager : public platform::Component, public ILobbyManager {
 public:
  void OnMainPage() override;
  void OnPayoutPage() override;
  void OnMailPage() override;
  void OnShopPage(ShopType shopType) override;
  void OnFriendPage() override;
  void OnSetupPopup() override;
  void OnGuide() override;
  void OnMyDetailPopup() override;
  void OnPortraitSelectPopup() override;
  void OnLoginPopup() override;
  void OnRegisterPopup() override;
  void OnMessageBox(int32_t index, std::function<void()> action) override;
  void SetErrorMessage(ErrorCode errorCode) override;
  void SetOKMessage(int32_t index) override;
  void SetVelkoErrorMessage(int32_t error) override;
  void RefreshServer() override;

  platform::GameObject* CurrentPage() const { return _currentPage.Get(); }
  ShopPageSubscriber* ShopPage() const { return _shopPageSub.Get(); }

  // Wired in the scene.
  platform::Weak<platform::Transform> _canvasRoot;
  platform::Weak<platform::Transform> _messageBoxRoot;
  platform::Weak<platform::Transform> _errorBoxRoot;
  platform::Weak<platform::Transform> _guideRoot;
  platform::Weak<platform::GameObject> _indicatorObject;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  enum class Page { Main, Payout, Mail, Shop, Friend };

  // A copy of the template under parent; null (and logged) when it cannot be made.
  static platform::GameObject* Make(std::string_view bundle, std::string_view asset,
                                    platform::Transform* parent);
  // Switches to the page: makes it on first use (init runs then), places it after the top bar.
  // False when the page is current already or cannot be made.
  bool ShowPage(platform::Weak<platform::GameObject>& page, std::string_view asset,
                const std::function<void(platform::GameObject&)>& init);
  // Shows the pop-up, making it on first use (init runs then); null when it cannot be made.
  platform::GameObject* ShowPopup(platform::Weak<platform::GameObject>& popup, std::string_view bundle,
                                  std::string_view asset, platform::Transform* parent,
                                  const std::function<void(platform::GameObject&)>& init);
  void ShowGuide(platform::Weak<platform::GameObject>& guide, std::string_view asset);
  // A pop-up of the canvas goes below the guide, box and indicator roots, above earlier pop-ups.
  void PlaceOnCanvas(platform::GameObject& popup) const;
  MessageBoxController* MessageBox();
  ErrorBoxController* ErrorBox();

  LobbyNetworkManager* _iLobbyNetworkManager = nullptr;
  platform::Weak<MessageBoxController> _messageBoxCtrl;
  platform::Weak<ErrorBoxController> _errorBoxCtrl;
  platform::Weak<platform::GameObject> _currentPage;
  platform::Weak<platform::GameObject> _mainPage;
  platform::Weak<platform::GameObject> _payoutPage;
  platform::Weak<platform::GameObject> _mailPage;
  platform::Weak<platform::GameObject> _shopPage;
  platform::Weak<platform::GameObject> _friendPage;
  platform::Weak<ShopPageSubscriber> _shopPageSub;
  platform::Weak<platform::GameObject> _mainPageGuide;
  platform::Weak<platform::GameObject> _payoutPageGuide;
  platform::Weak<platform::GameObject> _mailPageGuide;
  platform::Weak<platform::GameObject> _shopPageGuide;
  platform::Weak<platform::GameObject> _setupPopup;
  platform::Weak<platform::GameObject> _myDetailPopup;
  platform::Weak<platform::GameObject> _portraitSelect;
  platform::Weak<platform::GameObject> _loginPopup;
  platform::Weak<platform::GameObject> _registerPopup;
  IServerData* _serverData = nullptr;
};
