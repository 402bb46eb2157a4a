#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace platform {

class TypeRegistry;

// A particle effect. Headless, it keeps what a drawing backend needs to know: whether it emits and
// since when. Showing its object starts it when playOnAwake is set; hiding it stops it.
class ParticleSystem : public Component {
 public:
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds of one pass; a non-looping effect stops after it. Negative values count as 0.
  float Duration() const { return duration_ > 0.0f ? duration_ : 0.0f; }
  void SetDuration(float seconds) { duration_ = seconds; }

  // Restarts the effect; ignored (logged) while the component is not live.
  void Play();
  void Stop();
  // Emitting: played, not stopped, and within its duration unless it loops (scaled game time).
  bool IsPlaying() const;
  // How often it was started, for tests.
  std::int32_t PlayCount() const { return playCount_; }

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playOnAwake_ = true;
  bool loop_ = true;
  float duration_ = 5.0f;

  bool playing_ = false;
  double startTime_ = 0.0;
  std::int32_t playCount_ = 0;
};

}  // namespace platform
