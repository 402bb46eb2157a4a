/*
 * Runs the lobby scene by making pages, pop-ups and boxes from bundle templates on demand and
 * keeping each in a weak reference for the next call. Start looks up the request wrapper first,
 * because the top bar, the main page and later screens get that pointer in their Initialize. Page
 * changes go through ShowPage or OnMainPage, which hide the page in _currentPage before recording
 * the new one, and OnGuide reads _currentPage to choose its guide. Pop-ups and guides share
 * ShowPopup, and messages go through two boxes made on first use. Server changes arrive in
 * RefreshServer, which is registered as observer while the component is enabled and is also called
 * once by Start.
 */
#include "lobby/LobbyManager.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/MessageBoxController.h"
#include "core/ui/PopupPlacement.h"
#include "core/util/AssetBundleLoader.h"
#include "lobby/FriendPageSubscriber.h"
#include "lobby/MailPageSubscriber.h"
#include "lobby/MainPageSubscriber.h"
#include "lobby/PayoutPageSubscriber.h"
#include "lobby/PortraitSelectPopupSubscriber.h"
#include "lobby/SetupPopupSubscriber.h"
#include "lobby/ShopPageSubscriber.h"
#include "lobby/TopbarSubscriber.h"
#include "online/client/LobbyNetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "title/WebAccountForms.h"

namespace {

constexpr std::string_view kLobbyUi = "lobbyui";
constexpr std::string_view kCommonUi = "commonui";
constexpr std::string_view kGuide = "guide";
// RefreshServer passes these three rows together; the reconnect and quit rows stand in the same
// order as the two callbacks that follow them.
constexpr int32_t kConnectionLostRow = 15;
constexpr int32_t kReconnectRow = 16;
constexpr int32_t kQuitRow = 17;

// Gives null for a root that is not set, and Make hands that null on to the loader as the parent.
platform::Transform* Parent(const platform::Weak<platform::Transform>& root) {
  return root.Get();
}

}  // namespace

void LobbyManager::OnEnable() {
  GameDataManager::Instance()->iServerData().SetLobbyObserver(this);
}

void LobbyManager::OnDisable() {
  // The data manager may already be gone when the lobby is disabled, so an existing one is asked
  // for and the clearing is skipped when there is none.
  if (GameDataManager* data = GameDataManager::Existing()) data->iServerData().ClearLobbyObserver();
}

void LobbyManager::Start() {
  _iLobbyNetworkManager = GetGameObject().GetComponent<LobbyNetworkManager>();
  // The busy indicator is the one the request wrapper shows, so the connection-lost box can hide it.
  if (_iLobbyNetworkManager != nullptr && _iLobbyNetworkManager->IndicatorObject() != nullptr)
    _indicatorObject = _iLobbyNetworkManager->IndicatorObject();

  if (platform::GameObject* topbar = Make(kLobbyUi, "Topbar", Parent(_canvasRoot))) {
    if (auto* sub = topbar->GetComponent<TopbarSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
    // The top bar takes index 0 and the main page index 1. ShowPage inserts later pages at 1 too,
    // so it counts on the top bar staying first.
    topbar->GetTransform().SetAsFirstSibling();
  }
  if (platform::GameObject* main = Make(kLobbyUi, "MainPage", Parent(_canvasRoot))) {
    _mainPage = main;
    if (auto* sub = main->GetComponent<MainPageSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
    main->GetTransform().SetSiblingIndex(1);
    _currentPage = main;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGMEnum::Lobby);
  _serverData = &GameDataManager::Instance()->iServerData();
  // The connection may have been lost before this lobby began observing, so the state is checked
  // once here, after _serverData is set.
  RefreshServer();
}

platform::GameObject* LobbyManager::Make(std::string_view bundle, std::string_view asset,
                                         platform::Transform* parent) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, asset, parent);
  if (!made) {
    platform::LogError("lobby: {}", made.Error());
    return nullptr;
  }
  return *made;
}

// Works in an order that matters: make the page, hide the old one, run init, then place the new
// one. During init CurrentPage() still gives the old page. A page made earlier is only switched
// on, without init and without moving. For example, the first OnMailPage from the main page makes
// MailPage, hides MainPage and inserts MailPage at index 1, pushing MainPage further along; going
// back and opening mail again changes only the active flags.
bool LobbyManager::ShowPage(platform::Weak<platform::GameObject>& page, std::string_view asset,
                            const std::function<void(platform::GameObject&)>& init) {
  platform::GameObject* target = page.Get();
  // The null test keeps an unmade page from matching an empty _currentPage, which would otherwise
  // count as already shown.
  if (target != nullptr && target == _currentPage.Get()) return false;
  if (target == nullptr) {
    // Made before the current page hides, so a missing template leaves the lobby as it was.
    target = Make(kLobbyUi, asset, Parent(_canvasRoot));
    if (target == nullptr) return false;
    page = target;
    if (platform::GameObject* current = _currentPage.Get()) current->SetActive(false);
    init(*target);
    target->GetTransform().SetSiblingIndex(1);
  } else {
    if (platform::GameObject* current = _currentPage.Get()) current->SetActive(false);
    target->SetActive(true);
  }
  _currentPage = target;
  return true;
}

void LobbyManager::OnMainPage() {
  platform::GameObject* main = _mainPage.Get();
  // The main page is made only in Start, so if that failed there is nothing to switch to and the
  // current page stays.
  if (main == nullptr || main == _currentPage.Get()) return;
  if (platform::GameObject* current = _currentPage.Get()) current->SetActive(false);
  main->SetActive(true);
  _currentPage = main;
}

void LobbyManager::OnPayoutPage() {
  ShowPage(_payoutPage, "PayoutPage", [this](platform::GameObject& page) {
    if (auto* sub = page.GetComponent<PayoutPageSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
  });
}

void LobbyManager::OnMailPage() {
  ShowPage(_mailPage, "MailPage", [this](platform::GameObject& page) {
    if (auto* sub = page.GetComponent<MailPageSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
  });
}

void LobbyManager::OnShopPage(ShopType shopType) {
  // ShowPage answers false both for a page that is current and for one that cannot be made.
  // Testing for the current page first lets a call with another shop type still reach
  // SetShopActive, while a failed creation returns early.
  const bool shopCurrent = _shopPage.Get() != nullptr && _shopPage.Get() == _currentPage.Get();
  if (!shopCurrent) {
    const bool shown = ShowPage(_shopPage, "ShopPage", [this](platform::GameObject& page) {
      // Kept from the first showing, since init does not run again when the shop page is reopened.
      _shopPageSub = page.GetComponent<ShopPageSubscriber>();
      if (ShopPageSubscriber* sub = _shopPageSub.Get()) sub->Initalize(this, _iLobbyNetworkManager);
    });
    if (!shown) return;
  }
  if (ShopPageSubscriber* sub = _shopPageSub.Get()) sub->SetShopActive(shopType);
}

void LobbyManager::OnFriendPage() {
  ShowPage(_friendPage, "FriendPage", [this](platform::GameObject& page) {
    if (auto* sub = page.GetComponent<FriendPageSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
  });
}

// Init runs only for a new copy, so a pop-up shown again keeps its state and its place among its
// siblings.
platform::GameObject* LobbyManager::ShowPopup(platform::Weak<platform::GameObject>& popup,
                                              std::string_view bundle, std::string_view asset,
                                              platform::Transform* parent,
                                              const std::function<void(platform::GameObject&)>& init) {
  if (platform::GameObject* made = popup.Get()) {
    made->SetActive(true);
    return made;
  }
  platform::GameObject* made = Make(bundle, asset, parent);
  if (made == nullptr) return nullptr;
  popup = made;
  // ShowGuide passes an empty function, and calling an empty std::function throws.
  if (init) init(*made);
  return made;
}

void LobbyManager::PlaceOnCanvas(platform::GameObject& popup) const {
  // The indicator is held as an object while the roots are transforms, so its transform is taken
  // only after the null check.
  const platform::GameObject* indicator = _indicatorObject.Get();
  PlaceBelowRoots(popup.GetTransform(), {_guideRoot.Get(), _messageBoxRoot.Get(), _errorBoxRoot.Get(),
                                         indicator != nullptr ? &indicator->GetTransform() : nullptr});
}

void LobbyManager::OnSetupPopup() {
  ShowPopup(_setupPopup, kLobbyUi, "SetupPopup", Parent(_canvasRoot), [this](platform::GameObject& popup) {
    if (auto* sub = popup.GetComponent<SetupPopupSubscriber>()) sub->Initialize(this, _iLobbyNetworkManager);
    PlaceOnCanvas(popup);
  });
}

void LobbyManager::OnMyDetailPopup() {
  ShowPopup(_myDetailPopup, kLobbyUi, "MyDetailPopup", Parent(_canvasRoot),
            [this](platform::GameObject& popup) { PlaceOnCanvas(popup); });
}

void LobbyManager::OnPortraitSelectPopup() {
  ShowPopup(_portraitSelect, kLobbyUi, "PortraitSelect", Parent(_canvasRoot),
            [this](platform::GameObject& popup) {
              if (auto* sub = popup.GetComponent<PortraitSelectPopupSubscriber>())
                sub->Initialize(_iLobbyNetworkManager);
              PlaceOnCanvas(popup);
            });
}

void LobbyManager::OnLoginPopup() {
  // The parent is the message box root, not the canvas, so PlaceOnCanvas is not used here; the
  // register form does the same.
  ShowPopup(_loginPopup, kCommonUi, "LocalLogin", Parent(_messageBoxRoot),
            [this](platform::GameObject& popup) {
              if (auto* form = popup.GetComponent<LoginController>())
                form->Initialize(this, _iLobbyNetworkManager);
            });
}

void LobbyManager::OnRegisterPopup() {
  ShowPopup(_registerPopup, kCommonUi, "LocalRegister", Parent(_messageBoxRoot),
            [this](platform::GameObject& popup) {
              if (auto* form = popup.GetComponent<RegisterController>())
                form->Initialize(this, _iLobbyNetworkManager);
            });
}

void LobbyManager::ShowGuide(platform::Weak<platform::GameObject>& guide, std::string_view asset) {
  ShowPopup(guide, kGuide, asset, Parent(_guideRoot), {});
}

void LobbyManager::OnGuide() {
  platform::GameObject* current = _currentPage.Get();
  if (current == nullptr) return;
  // The current page is known to be non-null here, so a page that was never made cannot match in
  // these comparisons.
  if (current == _mainPage.Get()) {
    ShowGuide(_mainPageGuide, "MainPageGuide");
    // The handler is found by its name in a string and the result is discarded, so renaming it in
    // the page would not be caught by the compiler.
    static_cast<void>(platform::SendMessage(*current, "SetOriginScrollPos"));
  } else if (current == _payoutPage.Get()) {
    ShowGuide(_payoutPageGuide, "PayoutPageGuide");
  } else if (current == _mailPage.Get()) {
    ShowGuide(_mailPageGuide, "MailPageGuide");
  } else if (current == _shopPage.Get()) {
    ShowGuide(_shopPageGuide, "ShopPageGuide");
    static_cast<void>(platform::SendMessage(*current, "SetOriginScrollPos"));
  }
  // The friend page has no guide.
}

// Null means that the template could not be made or carries no controller, so each caller checks
// before use.
MessageBoxController* LobbyManager::MessageBox() {
  if (MessageBoxController* box = _messageBoxCtrl.Get()) return box;
  platform::GameObject* made = Make(kCommonUi, "MsgBoxOKCancel", Parent(_messageBoxRoot));
  if (made == nullptr) return nullptr;
  _messageBoxCtrl = made->GetComponent<MessageBoxController>();
  return _messageBoxCtrl.Get();
}

ErrorBoxController* LobbyManager::ErrorBox() {
  if (ErrorBoxController* box = _errorBoxCtrl.Get()) return box;
  platform::GameObject* made = Make(kCommonUi, "ErrorMsgBox", Parent(_errorBoxRoot));
  if (made == nullptr) return nullptr;
  _errorBoxCtrl = made->GetComponent<ErrorBoxController>();
  return _errorBoxCtrl.Get();
}

void LobbyManager::OnMessageBox(int32_t index, std::function<void()> action) {
  // Without a box the action is dropped and never runs.
  if (MessageBoxController* box = MessageBox()) box->OnMessageBox(index, std::move(action));
}

void LobbyManager::SetErrorMessage(ErrorCode errorCode) {
  if (ErrorBoxController* box = ErrorBox()) box->OnErrorBox(errorCode);
}

void LobbyManager::SetOKMessage(int32_t index) {
  if (ErrorBoxController* box = ErrorBox()) box->OnOKBox(index);
}

void LobbyManager::SetVelkoErrorMessage(int32_t error) {
  if (ErrorBoxController* box = ErrorBox()) box->OnVelkoErrorBox(error);
}

void LobbyManager::RefreshServer() {
  // OnEnable registers the observer without setting this pointer, so a report that comes before
  // Start finds it null.
  if (_serverData == nullptr) _serverData = &GameDataManager::Instance()->iServerData();
  if (!_serverData->IsLeaveServer()) return;
  // Read again because the wrapper may have an indicator now that it did not have in Start;
  // otherwise the earlier one is kept.
  if (_iLobbyNetworkManager != nullptr && _iLobbyNetworkManager->IndicatorObject() != nullptr)
    _indicatorObject = _iLobbyNetworkManager->IndicatorObject();
  if (platform::GameObject* indicator = _indicatorObject.Get()) indicator->SetActive(false);
  MessageBoxController* box = MessageBox();
  if (box == nullptr) return;
  box->OnMessageBox(
      kConnectionLostRow, kReconnectRow, kQuitRow,
      [] {
        // Straight to the title, which connects and logs on again.
        if (platform::Engine* engine = platform::Engine::TryCurrent())
          static_cast<void>(engine->LoadScene("Title"));
      },
      [] { PlatformServices::App().Quit(); });
}
