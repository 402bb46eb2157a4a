#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/data/IReadyManager.h"
#include "core/data/ReadyRaceFlag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class GameObject;
class SceneLoadOperation;
class Transform;
}  // namespace platform
class ErrorBoxController;
class IReadyNetworkManager;
class IReplayData;
class IServerData;
class IStadiumData;
class MessageBoxController;

// The paddock scene: builds the top bar, the paddock page and the side buttons, loads the stadium's 3D
// scene beside it, switches between the paddock and the betting page, opens the overlays, guides and
// boxes, and hands over to the race. Leaving the scene in any direction unsubscribes from the stadium,
// once, unless the application is quitting.
class ReadyManager : public platform::Component, public IReadyManager, public ReadyRaceFlag {
 public:
  void OnRace() override;
  void OnPaddockPage() override;
  void OnBettingPage() override;
  void OnHorseList() override;
  void OnBettingStatus() override;
  void OnGuide() override;
  void OnRequestReplay() override;
  void OnMessageBox(int32_t index, std::function<void()> action) override;
  void SetErrorMessage(ErrorCode errorCode) override;
  void RefreshServer() override;

  // Wired in the scene.
  platform::Weak<platform::Transform> _canvasTrans;
  platform::Weak<platform::Transform> _messageBoxRoot;
  platform::Weak<platform::Transform> _errorBoxRoot;
  platform::Weak<platform::Transform> _guideRoot;
  platform::Weak<platform::GameObject> _indicatorObject;

  platform::GameObject* CurrentPage() const { return _currentPage.Get(); }
  const std::string& StadiumSceneName() const { return _stadiumSceneName; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // A template of "readyui" under the canvas at that sibling position; null (logged) when it fails.
  platform::GameObject* MakePage(const char* name, std::size_t siblingIndex);
  // An overlay made on first use, placed below the last four children, then shown.
  void ShowOverlay(platform::Weak<platform::GameObject>& overlay, const char* name);
  void ShowPage(platform::Weak<platform::GameObject>& page);
  MessageBoxController* MessageBox();
  ErrorBoxController* ErrorBox();
  void PollStadiumScene();
  void Leave();

  IReadyNetworkManager* _readyNetworkManager = nullptr;
  platform::Weak<MessageBoxController> _messageBoxCtrl;
  platform::Weak<ErrorBoxController> _errorBoxCtrl;
  IStadiumData* _currentStadiumData = nullptr;
  IReplayData* _replayData = nullptr;
  IServerData* _serverData = nullptr;
  std::string _stadiumSceneName;
  std::shared_ptr<platform::SceneLoadOperation> _stadiumLoad;
  platform::Weak<platform::GameObject> _paddockPage;
  platform::Weak<platform::GameObject> _bettingPage;
  platform::Weak<platform::GameObject> _horseListPage;
  platform::Weak<platform::GameObject> _bettingStatusPage;
  platform::Weak<platform::GameObject> _currentPage;
  platform::Weak<platform::GameObject> _paddockPageGuide;
  platform::Weak<platform::GameObject> _bettingPageGuide;
  bool _isApplicationQuit = false;
  // OnDisable and OnDestroy both run when the scene ends; the server hears it once.
  bool _isUnsubscribed = false;
  // A replay the client refused: once its error box is closed, back to the lobby.
  bool _isLeaveAfterError = false;
};
