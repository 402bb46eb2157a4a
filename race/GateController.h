#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "race/RaceInterfaces.h"

// The starting gate: its doors swing open 1.0 s after the start with the gate sound, and the gate
// hides _destroyTime seconds after the start (frame clock).
class GateController : public platform::Component, public IGateController {
 public:
  // The rotation that looks from the first key point to the second, world up kept up.
  static glm::quat StartRotation(const glm::vec3& p0, const glm::vec3& p1);
  // The middle of the twelve lanes at the start: P0 + s * (startPosSpace + horseSpace * 5.5), s the side
  // vector of the first straight.
  static glm::vec3 GatePosition(const glm::vec3& p0, const glm::vec3& p1, float startPosSpace,
                                float horseSpace);

  static constexpr float kOpenDelay = 1.0f;

  void Initialize(const glm::vec3& pos, const glm::quat& rot);
  platform::Transform* GateTransfom() const override { return _trans; }
  void StartRace() override;
  bool IsOpen() const { return _isOpen; }

  // Wired in the template.
  std::vector<platform::Weak<platform::Transform>> _rightDoorTranses;
  std::vector<platform::Weak<platform::Transform>> _leftDoorTranses;
  float _destroyTime = 10.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Transform* _trans = nullptr;
  double _startTime = 0.0;
  bool _isStartRace = false;
  bool _isOpen = false;
};
