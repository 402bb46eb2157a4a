/*
 * Runs the paddock scene: its pages, overlays and boxes, and the ways out of it. Awake builds the
 * fixed parts, collects the data objects and starts loading the stadium scene; OnEnable then
 * registers this object as their observer, so it depends on the pointers Awake has set. Update
 * finishes the stadium load and, after a refused replay, waits for the error box to close. Page
 * changes go through _currentPage, and pages, overlays, guides and boxes made on demand are kept
 * in weak handles and reused while they exist. OnDisable and OnDestroy both end in Leave.
 */
#include "ready/ReadyManager.h"

#include "core/data/AccountInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/ReplayInterfaces.h"
#include "core/data/StadiumInterfaces.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/MessageBoxController.h"
#include "core/ui/PopupPlacement.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "online/client/IReadyNetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "ready/BettingSubscriber.h"
#include "ready/ReadySideController.h"
#include "ready/ReadyTopbarSubscriber.h"

namespace {

constexpr const char* kReadyUi = "readyui";
constexpr int32_t kLeaveServerRow = 15;
constexpr int32_t kLeaveServerOkRow = 16;
constexpr int32_t kLeaveServerCancelRow = 17;

}  // namespace

void ReadyManager::Awake() {
  // Looked up on this same object. It may be null, so the requests sent from this class check it
  // first.
  _readyNetworkManager = GetGameObject().GetComponent<IReadyNetworkManager>();

  if (platform::GameObject* topbar = MakePage("ReadyTopbar", 0)) {
    if (auto* sub = topbar->GetComponent<ReadyTopbarSubscriber>()) sub->Initialize(this);
  }
  // Index 1 puts the page between the top bar and the side buttons. OnBettingPage uses the same
  // index for its page.
  _paddockPage = MakePage("PaddockPage", 1);
  _currentPage = _paddockPage;
  if (platform::GameObject* side = MakePage("SlideButton", 2)) {
    if (auto* sub = side->GetComponent<ReadySideController>()) sub->Initialize(this);
  }

  GameDataManager& data = *GameDataManager::Instance();
  _replayData = &data.IReplayData_();
  _currentStadiumData = &data.CurrentStadiumData();
  // Without a stadium row the name stays empty and no stadium scene is loaded; the pages still
  // work.
  if (const auto stadium = TableManager::Instance()->GetStadiumData(_currentStadiumData->StadiumIndex()))
    _stadiumSceneName = stadium->SceneName();

  if (!_stadiumSceneName.empty()) {
    // Additive, so that the stadium joins this scene instead of replacing it. The load runs on
    // after Awake, and PollStadiumScene completes it.
    auto load = AssetBundleLoader::LoadAssetBundleSceneAsync("mapscene", _stadiumSceneName,
                                                             platform::LoadSceneMode::Additive);
    if (load) {
      _stadiumLoad = *load;
    } else {
      platform::LogWarning("ready: {}", load.Error());
    }
  }

  _serverData = &data.iServerData();
  // The leave flag may already be set before OnEnable registers the observer, so it is checked
  // once here.
  RefreshServer();
}

void ReadyManager::OnEnable() {
  if (_currentStadiumData != nullptr) _currentStadiumData->SetRaceObserver(this);
  if (_replayData != nullptr) _replayData->SetObserver(this);
  if (_serverData != nullptr) _serverData->SetReadyObserver(this);
}

void ReadyManager::Start() {
  if (IsRace) {
    // Cleared before the request, so that one raised flag leads to one replay request.
    IsRace = false;
    OnRequestReplay();
  }
  PollStadiumScene();
}

void ReadyManager::Update() {
  PollStadiumScene();
  if (_isLeaveAfterError) {
    ErrorBoxController* box = _errorBoxCtrl.Get();
    // A box that could not be made or is already gone counts as closed, so the player still gets
    // back to the lobby.
    if (box == nullptr || !box->GetGameObject().ActiveInHierarchy()) {
      // Cleared before the scene change, so that later frames do not ask for it again.
      _isLeaveAfterError = false;
      LoadingInfo::SetSceneName("gamescene", "Lobby");
      static_cast<void>(
          AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
    }
  }
}

// Called from Start and each Update until the load is done. The stadium can become the active
// scene only once it is loaded, hence the wait. Dropping the operation at the end makes this a
// one-time step: later calls return on the first line.
void ReadyManager::PollStadiumScene() {
  if (_stadiumLoad == nullptr || !_stadiumLoad->IsDone()) return;
  if (platform::Scene* scene = platform::Engine::Current().GetSceneByName(_stadiumSceneName)) {
    static_cast<void>(platform::Engine::Current().SetActiveScene(scene));
  } else if (!_stadiumLoad->Error().empty()) {
    platform::LogWarning("ready: stadium scene {}: {}", _stadiumSceneName, _stadiumLoad->Error());
  }
  _stadiumLoad.reset();
}

void ReadyManager::OnDisable() {
  Leave();
}

void ReadyManager::OnDestroy() {
  Leave();
}

void ReadyManager::OnApplicationQuit() {
  _isApplicationQuit = true;
}

// The observers are cleared on each call, so a disabled or destroyed manager is not called back,
// while the unsubscribe request goes out once. When the application quits, none of this is done,
// which relies on OnApplicationQuit running before OnDisable.
void ReadyManager::Leave() {
  if (_isApplicationQuit) return;
  if (_currentStadiumData != nullptr) _currentStadiumData->ClearRaceObserver();
  if (_replayData != nullptr) _replayData->ClearObserver();
  if (_serverData != nullptr) _serverData->ClearReadyObserver();
  if (_isUnsubscribed) return;
  _isUnsubscribed = true;
  if (_readyNetworkManager != nullptr) _readyNetworkManager->OnReadyRequestUnsubscribeStadium();
}

platform::GameObject* ReadyManager::MakePage(const char* name, std::size_t siblingIndex) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(kReadyUi, name, _canvasTrans.Get());
  if (!made) {
    platform::LogWarning("ready: {}", made.Error());
    return nullptr;
  }
  (*made)->GetTransform().SetSiblingIndex(siblingIndex);
  return *made;
}

// Single mode replaces this scene, so the change also passes through OnDisable and OnDestroy and
// thereby unsubscribes from the stadium.
void ReadyManager::OnRace() {
  LoadingInfo::SetSceneName("gamescene", "Race");
  static_cast<void>(
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
}

// The old page is hidden, not destroyed, so it keeps its state for the next visit.
void ReadyManager::ShowPage(platform::Weak<platform::GameObject>& page) {
  if (platform::GameObject* current = _currentPage.Get()) current->SetActive(false);
  if (platform::GameObject* shown = page.Get()) shown->SetActive(true);
  _currentPage = page;
}

void ReadyManager::OnPaddockPage() {
  if (_currentPage == _paddockPage) return;
  ShowPage(_paddockPage);
}

void ReadyManager::OnBettingPage() {
  // If making the page failed earlier, both handles are empty and may compare equal. The second
  // test lets the next press try again.
  if (_currentPage == _bettingPage && _bettingPage.Get() != nullptr) return;
  if (_bettingPage.Get() == nullptr) {
    if (platform::GameObject* current = _currentPage.Get()) current->SetActive(false);
    // The page is made on the first visit and needs this manager and the network manager handed to
    // it; later visits go through ShowPage.
    _bettingPage = MakePage("BettingPage", 1);
    if (platform::GameObject* page = _bettingPage.Get()) {
      if (auto* sub = page->GetComponent<BettingSubscriber>()) sub->Initialize(this, _readyNetworkManager);
    }
    _currentPage = _bettingPage;
    return;
  }
  ShowPage(_bettingPage);
}

// When creation fails the handle stays empty, so the next press tries again.
void ReadyManager::ShowOverlay(platform::Weak<platform::GameObject>& overlay, const char* name) {
  if (platform::GameObject* made = overlay.Get()) {
    made->SetActive(true);
    return;
  }
  platform::Transform* canvas = _canvasTrans.Get();
  auto created = AssetBundleLoader::InstantiateAssetBundle(kReadyUi, name, canvas);
  if (!created) {
    platform::LogWarning("ready: {}", created.Error());
    return;
  }
  const platform::GameObject* indicator = _indicatorObject.Get();
  // New children would otherwise lie after the guide, box and indicator objects; this keeps the
  // overlay below them. The indicator is held as an object, not a transform, so it needs its own
  // null check.
  PlaceBelowRoots((*created)->GetTransform(), {_guideRoot.Get(), _messageBoxRoot.Get(), _errorBoxRoot.Get(),
                                               indicator != nullptr ? &indicator->GetTransform() : nullptr});
  overlay = *created;
}

void ReadyManager::OnHorseList() {
  ShowOverlay(_horseListPage, "HorseListPage");
}

void ReadyManager::OnBettingStatus() {
  ShowOverlay(_bettingStatusPage, "BettingStatusPage");
}

// The current page selects both the handle and the template name, so the code below can reuse or
// create either guide in the same way. With neither page current, nothing opens.
void ReadyManager::OnGuide() {
  platform::Weak<platform::GameObject>* guide = nullptr;
  const char* name = nullptr;
  if (_currentPage == _paddockPage) {
    guide = &_paddockPageGuide;
    name = "PaddockPageGuide";
  } else if (_bettingPage.Get() != nullptr && _currentPage == _bettingPage) {
    guide = &_bettingPageGuide;
    name = "BettingPageGuide";
  } else {
    return;
  }
  if (platform::GameObject* made = guide->Get()) {
    made->SetActive(true);
    return;
  }
  auto created = AssetBundleLoader::InstantiateAssetBundle("guide", name, _guideRoot.Get());
  if (!created) {
    platform::LogWarning("ready: {}", created.Error());
    return;
  }
  *guide = *created;
}

void ReadyManager::OnRequestReplay() {
  if (_readyNetworkManager != nullptr && _currentStadiumData != nullptr)
    _readyNetworkManager->OnReadyRequestReplay(_currentStadiumData->StadiumIndex());
}

// Made on first use and again if the earlier box has been destroyed, since the weak handle is then
// empty. Callers must handle null, which means that the box could not be made.
MessageBoxController* ReadyManager::MessageBox() {
  if (MessageBoxController* box = _messageBoxCtrl.Get()) return box;
  auto made = AssetBundleLoader::InstantiateAssetBundle("commonui", "MsgBoxOKCancel", _messageBoxRoot.Get());
  if (!made) {
    platform::LogWarning("ready: {}", made.Error());
    return nullptr;
  }
  _messageBoxCtrl = (*made)->GetComponent<MessageBoxController>();
  return _messageBoxCtrl.Get();
}

// Works as MessageBox does, but under its own root.
ErrorBoxController* ReadyManager::ErrorBox() {
  if (ErrorBoxController* box = _errorBoxCtrl.Get()) return box;
  auto made = AssetBundleLoader::InstantiateAssetBundle("commonui", "ErrorMsgBox", _errorBoxRoot.Get());
  if (!made) {
    platform::LogWarning("ready: {}", made.Error());
    return nullptr;
  }
  _errorBoxCtrl = (*made)->GetComponent<ErrorBoxController>();
  return _errorBoxCtrl.Get();
}

// If there is no box, the action is dropped without being run.
void ReadyManager::OnMessageBox(int32_t index, std::function<void()> action) {
  if (MessageBoxController* box = MessageBox()) box->OnMessageBox(index, std::move(action));
}

void ReadyManager::SetErrorMessage(ErrorCode errorCode) {
  if (ErrorBoxController* box = ErrorBox()) box->OnErrorBox(errorCode);
  // A race the client cannot play: the stadium races on without the player, so the paddock is over.
  if (errorCode == ErrorCode::REPLAY_REFUSED) _isLeaveAfterError = true;
}

// Called by Awake and through IReadyManager. It does nothing until the server data says to leave.
void ReadyManager::RefreshServer() {
  if (_serverData == nullptr || !_serverData->IsLeaveServer()) return;
  if (platform::GameObject* indicator = _indicatorObject.Get()) indicator->SetActive(false);
  MessageBoxController* box = MessageBox();
  if (box == nullptr) return;
  // The first callback loads the title scene and the second quits the application, so either one
  // ends the stay in this scene.
  box->OnMessageBox(
      kLeaveServerRow, kLeaveServerOkRow, kLeaveServerCancelRow,
      [] { static_cast<void>(platform::Engine::Current().LoadScene("Title")); },
      [] { PlatformServices::App().Quit(); });
}
