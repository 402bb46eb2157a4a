#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "race/ARaceState.h"
#include "race/RaceCameraManager.h"
#include "race/RaceInfo.h"

class ErrorBoxController;
class IHorsePositionDataList;
class IStadiumData;
class MessageBoxController;
class RacePageSubscriber;
class RaceSoundManager;

// The race scene's manager: builds the race context and the five states at scene start, runs the
// current state each frame and physics step, loads every per-race object, owns the quit box and takes
// the player back to the lobby. A race that cannot be played (missing content, a short replay) shows
// the error box and then goes back to the lobby.
class RaceManager : public platform::Component, public IRaceManager, public IRaceUIManager {
 public:
  static constexpr std::size_t kStateCount = 5;
  static constexpr int32_t kQuitMessageRow = 7;

  void NextRaceState() override;
  void MoveLobbyScene() override;
  void LoadRace() override;
  void PlayHorseHoof() override;
  void StopHorseHoof() override;
  void LoadResult() override;
  void OnRaceLoadError(const std::string& error) override;
  void OnQuitMessageBox() override;

  // -1 when no state runs.
  int32_t RaceStateIndex() const { return _raceState != nullptr ? _raceStateIndex : -1; }
  // Every state started so far, in order: the hand-over between the phases as it happened.
  const std::vector<int32_t>& StartedStates() const { return _startedStates; }
  bool IsLeaving() const { return _leaving; }
  const std::string& LoadError() const { return _loadError; }
  const RaceInfo& Info() const { return _raceInfo; }
  RaceCameraManager& CameraManager() { return _raceCameraManager; }
  RacePageSubscriber* RacePageSub() const { return _racePageSub.Get(); }
  ARaceState* State(std::size_t index) const {
    return index < _raceStateList.size() ? _raceStateList[index].get() : nullptr;
  }

  // Wired in the scene.
  platform::Weak<platform::Transform> _cameraTrans;
  platform::Weak<platform::Transform> _uiCanvas;
  platform::Weak<platform::Transform> _messageBoxRoot;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void StartState(std::size_t index);
  // The replay checks that the states rely on; an error text, or empty.
  std::string CheckReplay() const;
  platform::GameObject* MakeUi(const char* name, const std::string& errorContext);

  ARaceState* _raceState = nullptr;
  std::vector<std::unique_ptr<ARaceState>> _raceStateList;
  int32_t _raceStateIndex = 0;
  RaceInfo _raceInfo;
  IHorsePositionDataList* _ihorsePositionDataList = nullptr;
  IStadiumData* _iStadiumData = nullptr;
  platform::Weak<MessageBoxController> _messageBoxCtrl;
  RaceCameraManager _raceCameraManager;
  platform::Weak<RaceSoundManager> _raceSoundManager;

  platform::Weak<RacePageSubscriber> _racePageSub;
  platform::Weak<ErrorBoxController> _errorBox;
  std::vector<int32_t> _startedStates;
  std::string _loadError;
  bool _leaving = false;
};
