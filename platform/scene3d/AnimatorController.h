#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Status.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Float };

struct AnimatorParameterInfo {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // floats only
};

// A state plays one clip; its playback rate is speed, times a float parameter when one is named.
struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::string speedParameter;
};

// Leaves state `from` (any state when empty) for state `to` when `trigger` is set, using the trigger up.
struct AnimatorTransition {
  std::string from;
  std::string trigger;
  std::string to;
};

// A clip the controller carries itself, for an object with no mesh to pose (a UI element): the object's
// uniform scale over time. Keys in seconds, strictly increasing, the first at 0, all before `duration`;
// between keys (and from the last back to the first) the scale is interpolated linearly. Loops over
// [0, duration).
struct AnimatorScaleClip {
  std::string name;
  float duration = 0.0f;
  std::vector<float> times;
  std::vector<float> scales;
};

// The scale of the clip at time t (wrapped into the loop).
float SampleScale(const AnimatorScaleClip& clip, float t);

// The state machine behind an Animator, shared by every animator that uses it (content builds one per
// model). The first state added is the entry state. Each Add checks its entry against what is there,
// so add parameters, then states, then transitions; a failed Add changes nothing.
class AnimatorController final : public Asset {
 public:
  explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

  Status AddParameter(AnimatorParameterInfo parameter);
  Status AddState(AnimatorState state);
  Status AddTransition(AnimatorTransition transition);
  Status AddScaleClip(AnimatorScaleClip clip);

  const std::vector<AnimatorParameterInfo>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const std::vector<AnimatorScaleClip>& ScaleClips() const { return scaleClips_; }

  std::optional<std::size_t> FindParameter(std::string_view name) const;
  std::optional<std::size_t> FindState(std::string_view name) const;
  const AnimatorScaleClip* FindScaleClip(std::string_view name) const;

 private:
  std::vector<AnimatorParameterInfo> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<AnimatorScaleClip> scaleClips_;
};

}  // namespace platform
