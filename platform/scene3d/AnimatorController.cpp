#include "platform/scene3d/AnimatorController.h"

#include <cmath>
#include <utility>

namespace platform {

Status AnimatorController::AddParameter(AnimatorParameterInfo parameter) {
  if (parameter.name.empty())
    return Status::Error("animator controller '" + Name() + "': a parameter needs a name");
  if (FindParameter(parameter.name)) {
    return Status::Error("animator controller '" + Name() + "': parameter '" + parameter.name +
                         "' declared twice");
  }
  if (!std::isfinite(parameter.defaultValue)) {
    return Status::Error("animator controller '" + Name() + "': parameter '" + parameter.name +
                         "' has no finite default");
  }
  parameters_.push_back(std::move(parameter));
  return Status::Ok();
}

Status AnimatorController::AddState(AnimatorState state) {
  const std::string where = "animator controller '" + Name() + "': ";
  if (state.name.empty()) return Status::Error(where + "a state needs a name");
  if (FindState(state.name)) return Status::Error(where + "state '" + state.name + "' declared twice");
  if (!std::isfinite(state.speed))
    return Status::Error(where + "state '" + state.name + "' has no finite speed");
  if (!state.speedParameter.empty()) {
    const std::optional<std::size_t> parameter = FindParameter(state.speedParameter);
    if (!parameter || parameters_[*parameter].type != AnimatorParameterType::Float) {
      return Status::Error(where + "state '" + state.name + "' reads '" + state.speedParameter +
                           "', which is not a float parameter");
    }
  }
  states_.push_back(std::move(state));
  return Status::Ok();
}

Status AnimatorController::AddTransition(AnimatorTransition transition) {
  const std::string where = "animator controller '" + Name() + "': ";
  if (!transition.from.empty() && !FindState(transition.from)) {
    return Status::Error(where + "transition from unknown state '" + transition.from + "'");
  }
  if (!FindState(transition.to))
    return Status::Error(where + "transition to unknown state '" + transition.to + "'");
  const std::optional<std::size_t> trigger = FindParameter(transition.trigger);
  if (!trigger || parameters_[*trigger].type != AnimatorParameterType::Trigger) {
    return Status::Error(where + "transition on '" + transition.trigger +
                         "', which is not a trigger parameter");
  }
  transitions_.push_back(std::move(transition));
  return Status::Ok();
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace platform
