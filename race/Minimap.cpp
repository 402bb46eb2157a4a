/*
 * Turns world positions into places on a minimap picture and drives its goal flag.
 * MinimapController measures its two corners once in Awake and scales positions to fractions of
 * that span. MinimapSubscriber registers with the minimap data in GameDataManager and, on refresh,
 * moves the icon by the fractions held there. The trigger controller passes a horse's entry on to
 * the page.
 */
#include "race/Minimap.h"

#include <cmath>

#include "core/data/GameDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
// 1 / extent, or 0 for corners that span nothing (the icon then stays at the edge).
float Inverse(float extent) {
  const float a = std::fabs(extent);
  return a > 1e-6f ? 1.0f / a : 0.0f;
}
}  // namespace

void MinimapController::Awake() {
  if (!_bottomLeft || !_upRight) return;
  const glm::vec3 low = _bottomLeft->Position();
  const glm::vec3 high = _upRight->Position();
  _xRatio = Inverse(high.x - low.x);
  _yRatio = Inverse(high.z - low.z);
}

// With corners at x 10 and 60 the stored ratio is 0.02, so x 35 gives 25 * 0.02 = 0.5. The
// absolute distance lets the corners lie in either order, and a point beyond the far corner gives
// more than 1.
void MinimapController::GetPositionRatio(const glm::vec3& pos, std::span<float, 2> ratio) const {
  const glm::vec3 low = _bottomLeft ? _bottomLeft->Position() : glm::vec3(0.0f);
  ratio[0] = std::fabs(pos.x - low.x) * _xRatio;
  ratio[1] = std::fabs(pos.z - low.z) * _yRatio;
}

void MinimapGoalController::Awake() {
  if (_goalObject) _goalObject->SetActive(false);
}

void MinimapGoalController::ShowMinimapGoal() {
  if (_goalObject) _goalObject->SetActive(true);
}

void MinimapGoalTriggerController::Initialize(IRacePageTriggerSubscriber* racePageTriggerSub,
                                              MinimapGoalTriggerType minimapGoalTriggerType) {
  _racePageTriggerSub = racePageTriggerSub;
  _minimapGoalTriggerType = minimapGoalTriggerType;
}

void MinimapGoalTriggerController::OnTriggerEnter(platform::Rigidbody&) {
  // Several horses may enter in one step; the first one hides the box and the rest are ignored.
  if (_racePageTriggerSub == nullptr || !GetGameObject().ActiveSelf()) return;
  IRacePageTriggerSubscriber* page = _racePageTriggerSub;
  page->NextTrigger();
  if (_minimapGoalTriggerType == MinimapGoalTriggerType::LastStraight) page->ShowMinimapGoal();
}

void MinimapSubscriber::Awake() {
  GameDataManager::Instance()->IMinimapData_().SetObserver(this);
}

// Unregisters so that the minimap data keeps no pointer to a destroyed component; the null test
// covers a manager that is already gone.
void MinimapSubscriber::OnDestroy() {
  if (GameDataManager* data = GameDataManager::Instance()) data->IMinimapData_().ClearObserver();
}

void MinimapSubscriber::RefreshPosition() {
  if (!_miniMapRectTrans || !_miniMapIconRectTrans) return;
  const IMinimapData& minimap = GameDataManager::Instance()->IMinimapData_();
  _miniMapIconRectTrans->SetAnchoredPosition(
      {_miniMapRectTrans->Width() * minimap.XRatio(), _miniMapRectTrans->Height() * minimap.YRatio()});
}
