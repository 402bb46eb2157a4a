#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace platform {
class Transform;
}

// The race's view of one horse: its states, cameras and result directing move and read it only
// through this.
class IHorseController {
 public:
  virtual ~IHorseController() = default;

  virtual platform::Transform* Trans() const = 0;
  virtual glm::vec3 Position() const = 0;
  // Where cameras look.
  virtual glm::vec3 LookAtPosition() const = 0;
  // The look-ahead point for the cameras.
  virtual glm::vec3 PrePosition() const = 0;
  virtual void SetPrePosition(int32_t positionIndex) = 0;
  // One physics step of the replay: t seconds after frame positionIndex.
  virtual void SetRacePosition(float t, int32_t positionIndex) = 0;
  virtual void StartRace() = 0;
  virtual void InitResult(glm::vec3 pos, bool isClockWise, float speed, bool isWin,
                          platform::Transform* parent) = 0;
  // Turns towards pos, then moves there.
  virtual void SetPosition(glm::vec3 pos) = 0;
  virtual void SetActive(bool enable) = 0;
};
