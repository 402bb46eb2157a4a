#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/scene3d/BoxCollider.h"
#include "race/RaceCameraStates.h"
#include "race/RaceInterfaces.h"

// One box of the race camera chain: the first horse to enter it starts the next camera.
class RaceCameraTriggerController : public platform::Component, public platform::ITriggerEnterHandler {
 public:
  void Initialize(IRaceCameraTriggerManager* raceCameraTriggerManager);
  void OnTriggerEnter(platform::Rigidbody& body) override;

 private:
  IRaceCameraTriggerManager* _raceCameraTriggerManager = nullptr;
};

// The race cameras of a track: one state and one trigger box per set-up of "{n}_RaceCamera"; the boxes
// form a chain in which exactly one is active.
class RaceCameraManager : public IRaceCameraManager, public IRaceCameraTriggerManager {
 public:
  // Returns an error text when the camera asset cannot be read; kinds outside 0..4 are skipped.
  std::string LoadRaceCamera(std::span<IHorseController* const> horseCtrls, int16_t trackIndex,
                             platform::Transform* cameraTrans);
  void PhysicsUpdate() override;
  void NextState() override;
  void ClearRaceCamera();

  std::size_t CameraCount() const { return _raceCameraStateList.size(); }
  int32_t StateIndex() const { return _stateIndex; }
  const std::vector<platform::Weak<platform::GameObject>>& Triggers() const { return _triggerList; }

 private:
  std::vector<std::unique_ptr<ARaceCameraState>> _raceCameraStateList;
  std::vector<platform::Weak<platform::GameObject>> _triggerList;
  ARaceCameraState* _raceCameraState = nullptr;
  int32_t _stateIndex = 0;
};
