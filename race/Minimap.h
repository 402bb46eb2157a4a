#pragma once

#include <span>

#include "core/data/RaceSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/scene3d/BoxCollider.h"
#include "race/RaceInterfaces.h"

namespace platform::ui {
class RectTransform;
}

// The stadium's minimap location: two corner markers in the world that the minimap picture spans.
class MinimapController : public platform::Component {
 public:
  // Where pos lies between the corners, as fractions of the width (x) and the depth (z); written into
  // `ratio` so the playback asks every step without allocating.
  void GetPositionRatio(const glm::vec3& pos, std::span<float, 2> ratio) const;

  platform::Weak<platform::Transform> _bottomLeft;
  platform::Weak<platform::Transform> _upRight;

 protected:
  void Awake() override;

 private:
  float _xRatio = 0.0f;
  float _yRatio = 0.0f;
};

// The minimap picture's goal flag, hidden until the last straight.
class MinimapGoalController : public platform::Component {
 public:
  void ShowMinimapGoal();
  platform::Weak<platform::GameObject> _goalObject;

 protected:
  void Awake() override;
};

enum class MinimapGoalTriggerType : int32_t { Straight = 0, LastStraight = 1 };

// One box of the minimap's trigger chain at the end of a curve.
class MinimapGoalTriggerController : public platform::Component, public platform::ITriggerEnterHandler {
 public:
  void Initialize(IRacePageTriggerSubscriber* racePageTriggerSub,
                  MinimapGoalTriggerType minimapGoalTriggerType);
  void OnTriggerEnter(platform::Rigidbody& body) override;
  MinimapGoalTriggerType Type() const { return _minimapGoalTriggerType; }

 private:
  IRacePageTriggerSubscriber* _racePageTriggerSub = nullptr;
  MinimapGoalTriggerType _minimapGoalTriggerType = MinimapGoalTriggerType::Straight;
};

// The leader's icon on the minimap.
class MinimapSubscriber : public platform::Component, public IMinimapSubscriber {
 public:
  void RefreshPosition() override;

  platform::Weak<platform::ui::RectTransform> _miniMapRectTrans;
  platform::Weak<platform::ui::RectTransform> _miniMapIconRectTrans;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
