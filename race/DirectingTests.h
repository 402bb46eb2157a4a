#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/util/PathRule.h"
#include "platform/engine/Component.h"

class IHorseController;
namespace platform {
class Transform;
}

// Developer test: flies the main camera along a stadium's start directing path, in the local space of
// whatever parent the test scene gives the camera.
class StartDirectingTest : public platform::Component {
 public:
  int32_t _stadiumIndex = 1;
  const std::string& LoadError() const { return _loadError; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::vector<SystemLine> _systemLineList;
  float _speed = 0.0f;
  platform::Transform* _cameraTrans = nullptr;
  PathFollower _follower{{}, 0.0f};
  std::string _loadError;
};

// Developer test: plays a stadium's result directing with three horses of their own. Unlike the race,
// the second and third stand where the asset puts them and are not carried by the winner.
class ResultDirectingTest : public platform::Component {
 public:
  int32_t _stadiumIndex = 1;
  const std::string& LoadError() const { return _loadError; }
  IHorseController* Horse(std::size_t place) const { return place < 3 ? _horseCtrls[place] : nullptr; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::vector<SystemLine> _horseLineList;
  float _horseSpeed = 0.0f;
  std::array<IHorseController*, 3> _horseCtrls{};
  std::vector<SystemLine> _cameraLineList;
  float _cameraSpeed = 0.0f;
  platform::Transform* _cameraTrans = nullptr;
  PathFollower _horseFollower{{}, 0.0f};
  PathFollower _cameraFollower{{}, 0.0f};
  std::string _loadError;
};
