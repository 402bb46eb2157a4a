/*
 * Slides a panel between two positions by elapsed time. Awake fixes both end points and the speed,
 * OnEnable and OnClose each call Begin with a start and an end, and Update interpolates and hides
 * the object after a closing slide.
 */
#include "ready/ASlideOverlay.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Screen.h"
#include "ready/ReadyEffects.h"

void ASlideOverlay::Awake() {
  if (const platform::Transform* content = _contentTrans.Get()) _originPos = content->Position();
  _hidePos = _hideTrans.Get() != nullptr ? _hideTrans->Position() : _originPos;
  // The default speed of 2000 becomes 3000 on a screen 1920 pixels wide.
  _speedOnScreen = _speed / 1280.0f * static_cast<float>(platform::ui::Screen::Width());
}

void ASlideOverlay::OnEnable() {
  OnShown();
  if (platform::Transform* content = _contentTrans.Get()) content->SetPosition(_hidePos);
  Begin(_hidePos, _originPos, false);
}

void ASlideOverlay::OnClose() {
  PlayReadyEffect(EffectEnum::PageChange);
  const platform::Transform* content = _contentTrans.Get();
  Begin(content != nullptr ? content->Position() : _originPos, _hidePos, true);
}

void ASlideOverlay::Begin(const glm::vec3& from, const glm::vec3& to, bool isClose) {
  _startPos = from;
  _endPos = to;
  _startTime = static_cast<float>(platform::Clock().CurrentTime());
  _distance = platform::Distance(from, to);
  _isClose = isClose;
}

void ASlideOverlay::Update() {
  // Starting at 1 makes a slide of no length finish at once and avoids dividing by 0, as when no
  // hide place is set.
  float t = 1.0f;
  if (_distance > 0.0f && _speedOnScreen > 0.0f)
    t = (static_cast<float>(platform::Clock().CurrentTime()) - _startTime) * _speedOnScreen / _distance;
  t = std::clamp(t, 0.0f, 1.0f);
  if (platform::Transform* content = _contentTrans.Get())
    content->SetPosition(_startPos + (_endPos - _startPos) * t);
  if (t >= 1.0f && _isClose) {
    _isClose = false;
    GetGameObject().SetActive(false);
  }
}
