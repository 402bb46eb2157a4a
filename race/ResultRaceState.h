#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/util/PathRule.h"
#include "race/ARaceState.h"

class IHorseController;
namespace platform {
class Transform;
}

// State 4: the result. The popup opens, the race page closes, all but the first three horses leave,
// the winner runs its short directed path carrying the second and third, the camera flies its own
// path, and after the track's result duration the game goes back to the lobby.
class ResultRaceState : public ARaceState {
 public:
  ResultRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo);
  void StartState() override;
  void PhysicsUpdate() override;
  void CheckEndState() override;
  void ClearState() override;

  // Empty unless the result directing asset could not be read.
  const std::string& LoadError() const { return _loadError; }
  float Duration() const { return _duration; }
  bool IsClockWise() const { return _isClockWise; }

 private:
  std::vector<SystemLine> _horseLineList;
  float _horseSpeed = 0.0f;
  glm::vec3 _secondPosition{0.0f};
  glm::vec3 _thirdPosition{0.0f};
  bool _isClockWise = false;
  std::array<IHorseController*, 3> _horseCtrls{};
  double _startTime = 0.0;
  float _duration = 0.0f;
  std::vector<SystemLine> _cameraLineList;
  float _cameraSpeed = 0.0f;
  platform::Transform* _cameraTrans = nullptr;
  PathFollower _horseFollower{{}, 0.0f};
  PathFollower _cameraFollower{{}, 0.0f};
  bool _leaving = false;
  std::string _loadError;
};
