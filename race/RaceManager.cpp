/*
 * Drives the race scene through an ordered list of states. Start checks the replay, fills the
 * shared race context and builds the list; Update and FixedUpdate then step the current state, and
 * NextRaceState moves to the following index. A load error stops the states, and Update waits for
 * the error box to close before it leaves for the lobby. Once _leaving is set, further state
 * changes, errors and lobby requests are ignored.
 */
#include "race/RaceManager.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/MessageBoxController.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiInput.h"
#include "race/RaceSoundManager.h"
#include "race/RaceStates.h"
#include "race/ResultRaceState.h"

void RaceManager::Start() {
  GameDataManager& data = *GameDataManager::Instance();
  _ihorsePositionDataList = &data.IHorsePositionDataList_();
  _iStadiumData = &data.CurrentStadiumData();
  _raceInfo.stadiumIndex_ = _iStadiumData->StadiumIndex();
  _raceInfo.trackIndex_ = _iStadiumData->TrackIndex();
  // Has to be set before CheckReplay, which counts the frames through _raceInfo.
  _raceInfo.timeStamps_ = _ihorsePositionDataList->TimeStamps();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
  // Must pass before the loop below, which dereferences records 0 to 2 without testing them.
  if (std::string error = CheckReplay(); !error.empty()) {
    OnRaceLoadError(error);
    return;
  }
  const IRecordDataList& records = data.IRecordDataList_();
  for (int32_t k = 0; k < 3; ++k)
    _raceInfo.records_[static_cast<std::size_t>(k)] = records.GetRecordData(k)->Record();
  // The race ends 2 after the third place's record: a third record of 61.5 gives 63.5.
  _raceInfo.raceEndTime_ = _raceInfo.records_[2] + 2.0f;

  // The order of these pushes is the order of play, since NextRaceState simply adds one to the
  // index.
  _raceStateList.push_back(std::make_unique<LoadRaceState>(*this, _raceInfo));
  auto directing = std::make_unique<StartDirectingRaceState>(*this, _raceInfo);
  // Read before the move on the next line, which leaves directing null.
  const std::string directingError = directing->LoadError();
  _raceStateList.push_back(std::move(directing));
  _raceStateList.push_back(std::make_unique<StartWaitingRaceState>(*this, _raceInfo));
  _raceStateList.push_back(std::make_unique<StartRaceState>(*this, _raceInfo, _raceCameraManager));
  auto result = std::make_unique<ResultRaceState>(*this, _raceInfo);
  // When both states report an error, the directing one is shown.
  const std::string loadError = directingError.empty() ? result->LoadError() : directingError;
  _raceStateList.push_back(std::move(result));
  if (!loadError.empty()) {
    OnRaceLoadError(loadError);
    return;
  }
  StartState(0);
}

std::string RaceManager::CheckReplay() const {
  const IRecordDataList& records = GameDataManager::Instance()->IRecordDataList_();
  if (records.RecordDataListCount() < 3) return "the replay has fewer than three finishing records";
  if (_raceInfo.timeStamps_.size() < 2) return "the replay has fewer than two frames";
  return {};
}

void RaceManager::StartState(std::size_t index) {
  _raceStateIndex = static_cast<int32_t>(index);
  // Index and pointer are set before the state's own StartState runs, so a state that calls
  // NextRaceState from there moves on from the right place.
  _raceState = _raceStateList[index].get();
  _startedStates.push_back(_raceStateIndex);
  platform::LogInfo("race: state {} starts", _raceStateIndex);
  _raceState->StartState();
}

void RaceManager::NextRaceState() {
  if (_leaving || _raceState == nullptr) return;
  if (static_cast<std::size_t>(_raceStateIndex) + 1 < _raceStateList.size()) {
    StartState(static_cast<std::size_t>(_raceStateIndex) + 1);
  } else {
    // Past the last state nothing runs: Update and FixedUpdate skip their work and RaceStateIndex
    // gives -1.
    _raceState = nullptr;
  }
}

void RaceManager::Update() {
  if (platform::ui::Input::GetKey(platform::ui::KeyCode::Escape) && !_leaving) OnQuitMessageBox();
  if (!_loadError.empty()) {
    // The race could not be played: once the player has read the error box, back to the lobby.
    ErrorBoxController* box = _errorBox.Get();
    // A box that could not be made counts as closed. This line may be reached on several frames,
    // but MoveLobbyScene acts only on the first.
    if (box == nullptr || !box->GetGameObject().ActiveSelf()) MoveLobbyScene();
    return;
  }
  if (_raceState == nullptr) return;
  // The state may hand over, fail or leave during its Update. Comparing with this copy skips
  // CheckEndState in those cases, so a newly started state is not tested before its own first
  // Update.
  ARaceState* state = _raceState;
  state->Update();
  if (_raceState == state) state->CheckEndState();
}

void RaceManager::FixedUpdate() {
  if (_raceState != nullptr && _loadError.empty()) _raceState->PhysicsUpdate();
}

void RaceManager::OnDestroy() {
  // The context's Clear runs ahead of each ClearState, and no state is destroyed until all of them
  // have been cleared.
  _raceInfo.Clear();
  for (auto& state : _raceStateList) state->ClearState();
  _raceStateList.clear();
  _raceState = nullptr;
}

void RaceManager::OnQuitMessageBox() {
  // The box is made on the first request and reused afterwards. If making it fails, the pointer
  // stays empty and the next request tries again.
  if (!_messageBoxCtrl) {
    auto made =
        AssetBundleLoader::InstantiateAssetBundle("commonui", "MsgBoxOKCancel", _messageBoxRoot.Get());
    if (!made) {
      platform::LogWarning("race: {}", made.Error());
      return;
    }
    _messageBoxCtrl = (*made)->GetComponent<MessageBoxController>();
  }
  if (MessageBoxController* box = _messageBoxCtrl.Get())
    box->OnMessageBox(kQuitMessageRow, [this] { MoveLobbyScene(); });
}

void RaceManager::MoveLobbyScene() {
  if (_leaving) return;
  _leaving = true;
  _raceState = nullptr;
  StopHorseHoof();
  // The lobby is only named here; the scene loaded below is Loading.
  LoadingInfo::SetSceneName("gamescene", "Lobby");
  const platform::Status loaded =
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single);
  if (!loaded) platform::LogWarning("race: {}", loaded.Error());
}

void RaceManager::OnRaceLoadError(const std::string& error) {
  // The first error wins, so a follow-up failure neither replaces its text nor opens a second box.
  if (!_loadError.empty() || _leaving) return;
  // An empty text is replaced because a non-empty _loadError is itself the flag that Update and
  // FixedUpdate test.
  _loadError = error.empty() ? "the race could not be loaded" : error;
  platform::LogWarning("race: {}", _loadError);
  _raceState = nullptr;
  auto made = AssetBundleLoader::InstantiateAssetBundle("commonui", "ErrorMsgBox", _messageBoxRoot.Get());
  if (!made) {
    platform::LogWarning("race: {}", made.Error());
    return;  // no box to show: the next frame goes to the lobby
  }
  _errorBox = (*made)->GetComponent<ErrorBoxController>();
  if (ErrorBoxController* box = _errorBox.Get()) box->OnErrorBox(ErrorCode::UNKNOWN_ERR);
}

void RaceManager::PlayHorseHoof() {
  if (RaceSoundManager* sound = _raceSoundManager.Get()) sound->PlayHorseHoofEffectSound();
}

void RaceManager::StopHorseHoof() {
  if (RaceSoundManager* sound = _raceSoundManager.Get()) sound->StopHorseHoofEffectSound();
}

// A missing popup is only logged; unlike the failures in LoadRace, it does not send the player to
// the error box.
void RaceManager::LoadResult() {
  auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "ResultPopup", _uiCanvas.Get());
  if (made)
    (*made)->GetTransform().SetAsFirstSibling();
  else
    platform::LogWarning("race: {}", made.Error());
}
