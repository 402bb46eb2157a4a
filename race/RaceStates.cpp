/*
 * Carries out the loading and count-down steps of a race. StartState begins the work, and
 * CheckEndState polls it and moves the race on through NextRaceState.
 */
#include "race/RaceStates.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void LoadRaceState::StartState() {
  _raceManager.LoadRace();
}

void LoadRaceState::CheckEndState() {
  platform::SceneLoadOperation* async = _raceInfo.Async();
  // No operation yet counts as still loading.
  if (async == nullptr || !async->IsDone()) return;
  // A failed load is reported and the race stays in this state.
  if (!async->Succeeded()) {
    _raceManager.OnRaceLoadError("the track scene did not load: " + async->Error());
    return;
  }
  if (platform::Scene* scene = async->GetScene()) {
    if (!platform::Engine::Current().SetActiveScene(scene))
      _raceManager.OnRaceLoadError("the track scene cannot be made active");
  }
  _raceManager.NextRaceState();
}

void StartWaitingRaceState::StartState() {
  if (platform::GameObject* countDown = _raceInfo.CountDown()) countDown->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::CountDown);
  _startTime = platform::Engine::Current().Clock().FrameTime();
}

void StartWaitingRaceState::CheckEndState() {
  // A count-down begun at frame time 10.0 ends at the first check at 12.0 or later.
  if (platform::Engine::Current().Clock().FrameTime() - _startTime >= static_cast<double>(kWaitSeconds))
    _raceManager.NextRaceState();
}
