#pragma once

#include <cstdint>

namespace platform {

class Engine;

// The engine's clocks, advanced by the host once per frame (see Engine.h for the frame order).
// Absolute times are double seconds since the engine started; deltas are float seconds, the type the
// game's maths uses. Inside a physics step (FixedUpdate and the physics hooks) CurrentTime and
// DeltaTime read the physics clock, so code written for either step reads the clock it runs on.
class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kMaxTimeScale = 100.0f;

  // Scaled game time: stalls while the time scale is 0.
  double CurrentTime() const { return inFixedStep_ ? fixedTime_ : time_; }
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  // The frame clock, also inside a physics step: for waits that belong to frames, whoever starts them.
  double FrameTime() const { return time_; }
  // Real time as the host reported it, unaffected by the time scale.
  double UnscaledTime() const { return unscaledTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The physics clock: advances in whole fixed steps towards the frame clock.
  double FixedTime() const { return fixedTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  // Frames begun since the engine started; the first frame is 1.
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedTimeStep() const { return inFixedStep_; }

  // Refuses (and returns false for) a negative, non-finite or too large scale.
  bool SetTimeScale(float scale);
  // Refuses a step that is not a positive finite number.
  bool SetFixedDeltaTime(float seconds);

 private:
  friend class Engine;

  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float timeScale_ = 1.0f;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
