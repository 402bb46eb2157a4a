/*
 * Moves and animates a horse and its jockey through paddock, race and result. For a race, InitRace
 * stores the lane's positions, StartRace records where the horse stands, and each SetRacePosition
 * call then derives speed and heading from the step since the previous point. StartRace has to
 * come before the first of those calls, or the first speed is measured from a stale point. Update
 * moves the on-screen marker separately from these steps.
 */
#include "core/horse/HorseController.h"

#include <cmath>
#include <utility>

#include "core/data/ReplayInterfaces.h"
#include "core/horse/ReplayInterpolation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/RenderTexture.h"

namespace {

// Below this distance a point counts as where the horse already stands, which gives no heading.
constexpr float kMinFacingDistance = 1e-5f;

// Switches off the whole game object that carries the component; null is ignored.
void Hide(platform::Component* component) {
  if (component != nullptr) component->GetGameObject().SetActive(false);
}

}  // namespace

void HorseController::Awake() {
  // Until this has run, Trans() returns null.
  _trans = &GetTransform();
  platform::Transform* jockey = _jockeyTrans.Get();
  platform::Transform* riderLink = _riderLinkTrans.Get();
  // The jockey is centred on the rider link only once the new parent is accepted; otherwise it
  // keeps its place.
  if (jockey != nullptr && riderLink != nullptr && jockey->SetParent(riderLink)) {
    jockey->SetLocalPosition(glm::vec3(0.0f));
  }
}

void HorseController::Walk() {
  SetTriggers(kWalkTrigger);
}

void HorseController::SetRenderTexture(std::shared_ptr<platform::RenderTexture> renderTexture) {
  if (platform::Camera* camera = _paddockCamera.Get()) camera->SetTargetTexture(std::move(renderTexture));
}

void HorseController::SetScale(float s) {
  // The finite test is needed because NaN compares false with 0 and infinity is greater than 0, so
  // both would pass the second test.
  if (!std::isfinite(s) || s <= 0.0f) {
    platform::LogWarning("horse '{}': scale {} refused", Name(), s);
    return;
  }
  GetTransform().SetLocalScale(s);
}

void HorseController::InitPaddock(const glm::vec3& pos, float angle) {
  platform::Transform& self = GetTransform();
  self.SetPosition(pos);
  self.SetRotation(platform::Euler(0.0f, angle, 0.0f));
  for (const auto& dust : _dustParticles) Hide(dust.Get());
  Hide(_speedParticle.Get());
}

void HorseController::InitRace(const IHorsePositionData& horsePositionData, const glm::quat& rot,
                               IRaceHorseMarkerSubscriber* horseMarkerSub) {
  HidePaddockCamera();
  // With an empty list the horse keeps its place and takes only the rotation, and later
  // SetRacePosition calls return early.
  _positions = horsePositionData.Positions();
  platform::Transform& self = GetTransform();
  if (!_positions.empty()) self.SetPosition(_positions.front());
  self.SetRotation(rot);
  _horseMarkerSub.Set(horseMarkerSub);
}

glm::vec3 HorseController::Position() const {
  return GetTransform().Position();
}

glm::vec3 HorseController::LookAtPosition() const {
  const platform::Transform* lookAt = _lookAtTrans.Get();
  return lookAt != nullptr ? lookAt->Position() : Position();
}

void HorseController::SetPrePosition(int32_t positionIndex) {
  // Looks two positions ahead. With 10 positions, index 7 is the last one accepted, as it reads
  // position 9; from index 8 on the previous value stays.
  if (positionIndex < 0 || static_cast<std::size_t>(positionIndex) + 2 >= _positions.size()) return;
  const platform::Transform* lookAt = _lookAtTrans.Get();
  // The look-at point's offset is added as it stands in the model, without the horse's turn or scale.
  const glm::vec3 offset = lookAt != nullptr ? lookAt->LocalPosition() : glm::vec3(0.0f);
  _prePosition = _positions[static_cast<std::size_t>(positionIndex) + 2] + offset;
}

void HorseController::SetRacePosition(float t, int32_t positionIndex) {
  // The playback never asks past the last gap; a call that does (or a broken clock) is ignored.
  if (positionIndex < 0 || static_cast<std::size_t>(positionIndex) + 1 >= _positions.size() ||
      !std::isfinite(t)) {
    return;
  }
  const glm::vec3 target = ReplayPoint(_positions, t, static_cast<std::size_t>(positionIndex));
  // Distance covered since the last call over one physics step: 0.3 units in a step of 0.02 s give
  // 15 units per second. The result holds only if this is called once per step.
  const float speed = platform::Distance(_beforePosition, target) / platform::Clock().FixedDeltaTime();
  SetSpeeds(speed);
  // Below one unit per second the direction of motion is noise, so the heading is kept.
  if (speed >= 1.0f) Face(target);
  // Must follow Face, which turns from the current position; once the horse stood on the target
  // there would be no direction left to take.
  GetTransform().SetPosition(target);
  _beforePosition = target;
}

void HorseController::StartRace() {
  // Makes the first step's speed count from the starting place instead of from an earlier race or
  // the origin.
  _beforePosition = GetTransform().Position();
  SetTriggers(kRunTrigger);
}

void HorseController::InitResult(glm::vec3 pos, bool isClockWise, float speed, bool isWin,
                                 platform::Transform* parent) {
  HidePaddockCamera();
  platform::Transform& self = GetTransform();
  // The parent is changed first, so the position and rotation set below have the last word.
  if (self.Parent() != parent) self.SetParent(parent);
  self.SetPosition(pos);
  self.SetRotation(platform::Euler(0.0f, isClockWise ? -90.0f : 90.0f, 0.0f));
  if (platform::Animator* horse = _horseAnimator.Get()) {
    horse->SetTrigger(kRunTrigger);
    horse->SetFloat(kSpeedFloat, speed);
  }
  if (platform::Animator* jockey = _jockeyAnimator.Get()) {
    jockey->SetTrigger(kRunTrigger);
    // The winner's jockey gets the win trigger on top of the run trigger, and its speed value is
    // left as it was; the horse's speed is set either way.
    if (isWin) {
      jockey->SetTrigger(kWinTrigger);
    } else {
      jockey->SetFloat(kSpeedFloat, speed);
    }
  }
}

void HorseController::SetPosition(glm::vec3 pos) {
  // Turns before moving, for the same reason as in SetRacePosition.
  Face(pos);
  GetTransform().SetPosition(pos);
}

void HorseController::SetActive(bool enable) {
  GetGameObject().SetActive(enable);
}

void HorseController::Update() {
  UpdateMarker();
}

void HorseController::UpdateMarker() {
  IRaceHorseMarkerSubscriber* marker = _horseMarkerSub.Get();
  if (marker == nullptr) return;
  const platform::Camera* camera = platform::Camera::Main();
  if (camera == nullptr) return;
  const platform::Transform* markerTrans = _markerTrans.Get();
  // Without a marker point the horse's own position is used.
  const glm::vec3 point = markerTrans != nullptr ? markerTrans->Position() : Position();
  const glm::vec3 screen = camera->WorldToScreenPoint(point);
  marker->SetPosition(glm::vec2(screen.x, screen.y));
  // A negative dot product means the point lies behind the camera: looking along +z from the
  // origin, a point at z = -5 gives -5. Such a point can still project to screen coordinates, so
  // the marker is hidden. Nothing here shows it again.
  const bool behind = glm::dot(camera->Forward(), point - camera->GetTransform().Position()) < 0.0f;
  if (behind && marker->IsActive()) marker->SetActive(false);
}

void HorseController::SetTriggers(std::string_view trigger) {
  if (platform::Animator* horse = _horseAnimator.Get()) horse->SetTrigger(trigger);
  if (platform::Animator* jockey = _jockeyAnimator.Get()) jockey->SetTrigger(trigger);
}

void HorseController::SetSpeeds(float speed) {
  if (platform::Animator* horse = _horseAnimator.Get()) horse->SetFloat(kSpeedFloat, speed);
  if (platform::Animator* jockey = _jockeyAnimator.Get()) jockey->SetFloat(kSpeedFloat, speed);
}

void HorseController::HidePaddockCamera() {
  Hide(_paddockCamera.Get());
}

void HorseController::Face(const glm::vec3& point) {
  platform::Transform& self = GetTransform();
  if (platform::Distance(self.Position(), point) < kMinFacingDistance) return;
  self.LookAt(point);
}
