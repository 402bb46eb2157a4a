/*
 * Loads a track's camera set-ups and switches between them as horses run through a chain of boxes.
 * Each usable set-up adds one state and one box at the same index, and entering the active box
 * calls NextState, which starts that state and arms the following box. PhysicsUpdate then steps
 * whichever state started last, and does nothing before the first box is entered.
 */
#include "race/RaceCameraManager.h"

#include "core/util/AssetBundleLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "race/RaceRecords.h"
#include "race/TriggerBox.h"

void RaceCameraTriggerController::Initialize(IRaceCameraTriggerManager* raceCameraTriggerManager) {
  _raceCameraTriggerManager = raceCameraTriggerManager;
}

void RaceCameraTriggerController::OnTriggerEnter(platform::Rigidbody&) {
  // Several horses can enter in one step; the first one hides the box and the rest are ignored.
  if (_raceCameraTriggerManager != nullptr && GetGameObject().ActiveSelf())
    _raceCameraTriggerManager->NextState();
}

std::string RaceCameraManager::LoadRaceCamera(std::span<IHorseController* const> horseCtrls,
                                              int16_t trackIndex, platform::Transform* cameraTrans) {
  const std::string number = std::to_string(trackIndex);
  auto asset = AssetBundleLoader::LoadAssetBundle<CameraAsset>("track/" + number, number + "_RaceCamera");
  if (!asset) return asset.Error();
  for (const CameraData& data : (*asset)->CameraDataList) {
    std::unique_ptr<ARaceCameraState> state = MakeRaceCameraState(data.CamEditorEnum);
    // Skipping before either list grows keeps states and boxes paired by index.
    if (state == nullptr) continue;
    state->Initialize(horseCtrls, cameraTrans, data);
    platform::GameObject* box = MakeTriggerBox("CameraTrigger", data.TriggerPosition, data.TriggerRotation);
    box->AddComponent<RaceCameraTriggerController>()->Initialize(this);
    box->SetActive(false);
    _raceCameraStateList.push_back(std::move(state));
    _triggerList.emplace_back(box);
  }
  _stateIndex = 0;
  if (!_triggerList.empty() && _triggerList.front()) _triggerList.front()->SetActive(true);
  return {};
}

void RaceCameraManager::PhysicsUpdate() {
  if (_raceCameraState != nullptr) _raceCameraState->PhysicsUpdate();
}

// _stateIndex names the box being waited for, not the running camera. With three cameras the first
// call hides box 0, starts state 0, moves the index to 1 and shows box 1; after the third call the
// index is 3 and further calls return at once.
void RaceCameraManager::NextState() {
  const auto count = static_cast<int32_t>(_raceCameraStateList.size());
  if (_stateIndex >= count) return;
  const auto index = static_cast<std::size_t>(_stateIndex);
  if (_triggerList[index]) _triggerList[index]->SetActive(false);
  _raceCameraState = _raceCameraStateList[index].get();
  _raceCameraState->StartState();
  ++_stateIndex;
  if (_stateIndex < count && _triggerList[index + 1]) _triggerList[index + 1]->SetActive(true);
}

void RaceCameraManager::ClearRaceCamera() {
  for (auto& state : _raceCameraStateList) state->ClearData();
  // The raw pointer refers into the list cleared next, so it is dropped first to keep
  // PhysicsUpdate off a destroyed state.
  _raceCameraState = nullptr;
  _raceCameraStateList.clear();
  _triggerList.clear();
}
