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

// The state machine behind an Animator, shared by every animator that uses it (content builds one per
// model). The first state added is the entry state. Each Add checks its entry against what is there,
// so add parameters, then states, then transitions; a failed Add changes nothing.
class AnimatorController final : public Asset {
 public:
  explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

  Status AddParameter(AnimatorParameterInfo parameter);
  Status AddState(AnimatorState state);
  Status AddTransition(AnimatorTransition transition);

  const std::vector<AnimatorParameterInfo>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

  std::optional<std::size_t> FindParameter(std::string_view name) const;
  std::optional<std::size_t> FindState(std::string_view name) const;

 private:
  std::vector<AnimatorParameterInfo> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace platform
