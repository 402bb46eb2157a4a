#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {
class Transform;
}

// An overlay of the paddock scene that slides in from a place off the page each time it is shown and
// slides out again (then hides itself) when closed; closing mid-way turns back from where it stands.
// The speed is in units per second on a screen 1280 pixels wide, scaled to the screen's width.
class ASlideOverlay : public platform::Component {
 public:
  void OnClose();

  float Speed() const { return _speedOnScreen; }
  bool IsClosing() const { return _isClose; }

  platform::Weak<platform::Transform> _contentTrans;
  platform::Weak<platform::Transform> _hideTrans;
  float _speed = 2000.0f;

 protected:
  ASlideOverlay() = default;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Runs when the overlay is shown, before its slide starts.
  virtual void OnShown() {}

 private:
  void Begin(const glm::vec3& from, const glm::vec3& to, bool isClose);

  glm::vec3 _originPos{0.0f};
  glm::vec3 _hidePos{0.0f};
  glm::vec3 _startPos{0.0f};
  glm::vec3 _endPos{0.0f};
  float _startTime = 0.0f;
  float _distance = 0.0f;
  float _speedOnScreen = 2000.0f;
  bool _isClose = false;
};
