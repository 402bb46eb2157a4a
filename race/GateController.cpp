/*
 * Places the starting gate and, once StartRace has noted the frame clock, lets Update open the
 * doors and later hide the whole object. Awake has to run before Initialize, which writes through
 * the transform stored there.
 */
#include "race/GateController.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "race/TrackSide.h"

namespace {
double FrameClock() {
  return platform::Engine::Current().Clock().FrameTime();
}
}  // namespace

glm::quat GateController::StartRotation(const glm::vec3& p0, const glm::vec3& p1) {
  return platform::LookRotation(p1 - p0, platform::kVectorUp);
}

glm::vec3 GateController::GatePosition(const glm::vec3& p0, const glm::vec3& p1, float startPosSpace,
                                       float horseSpace) {
  // Lanes 0 to 11 have their middle at 5.5: a startPosSpace of 2 and a horseSpace of 1.5 put the
  // gate 2 + 8.25 = 10.25 along the side vector.
  return p0 + TrackSide(p1 - p0) * (startPosSpace + horseSpace * 5.5f);
}

void GateController::Awake() {
  _trans = &GetTransform();
}

void GateController::Initialize(const glm::vec3& pos, const glm::quat& rot) {
  _trans->SetPosition(pos);
  _trans->SetRotation(rot);
}

void GateController::StartRace() {
  _isStartRace = true;
  _startTime = FrameClock();
}

void GateController::Update() {
  if (!_isStartRace) return;
  const double elapsed = FrameClock() - _startTime;
  if (!_isOpen && elapsed >= static_cast<double>(kOpenDelay)) {
    // Keeps the doors and the sound to a single frame.
    _isOpen = true;
    const glm::quat open = platform::Euler(0.0f, 0.0f, 90.0f);
    for (auto* doors : {&_rightDoorTranses, &_leftDoorTranses})
      for (auto& door : *doors)
        if (door) door->SetLocalRotation(open);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::GateOpen);
  }
  if (elapsed >= static_cast<double>(_destroyTime)) GetGameObject().SetActive(false);
}
