/*
 * Builds and queries the tables that animators run on. Each Add validates its entry completely
 * before appending it, so a rejected entry leaves the tables as they were and later code can rely
 * on unique names and resolvable references. Lookups are linear scans that return an index, or a
 * pointer for scale clips. SampleScale relies on the key layout that AddScaleClip enforces.
 */
#include "platform/scene3d/AnimatorController.h"

#include <cmath>
#include <utility>

namespace platform {

Status AnimatorController::AddParameter(AnimatorParameterInfo parameter) {
  if (parameter.name.empty())
    return Status::Error("animator controller '" + Name() + "': a parameter needs a name");
  // Animators find parameters by name and stop at the first match, so a duplicate could not be
  // reached.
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
  // The parameter must already exist as a float, since GetFloat would answer 0 for anything else
  // and freeze the state.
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
  // An empty source skips the lookup because it stands for any state; the target has no such
  // exemption.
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

Status AnimatorController::AddScaleClip(AnimatorScaleClip clip) {
  const std::string where = "animator controller '" + Name() + "': ";
  if (clip.name.empty()) return Status::Error(where + "a scale clip needs a name");
  if (FindScaleClip(clip.name)) return Status::Error(where + "scale clip '" + clip.name + "' declared twice");
  const std::string of = where + "scale clip '" + clip.name + "' ";
  // The duration is the divisor of the wrap in SampleScale, so zero must not get in.
  if (!std::isfinite(clip.duration) || clip.duration <= 0.0f)
    return Status::Error(of + "needs a positive duration");
  if (clip.times.empty() || clip.times.size() != clip.scales.size())
    return Status::Error(of + "needs as many scales as times, and at least one");
  if (clip.times.front() != 0.0f) return Status::Error(of + "must start at time 0");
  for (std::size_t i = 0; i < clip.times.size(); ++i) {
    if (!std::isfinite(clip.scales[i])) return Status::Error(of + "has a scale that is not finite");
    // Written so that NaN fails: a NaN time is not greater than the key before it. An infinite
    // time fails the check against the finite duration.
    const bool increasing = i == 0 || clip.times[i] > clip.times[i - 1];
    if (!increasing || !(clip.times[i] < clip.duration))
      return Status::Error(of + "needs times strictly increasing and within its duration");
  }
  scaleClips_.push_back(std::move(clip));
  return Status::Ok();
}

// The pointer refers into scaleClips_, so adding another scale clip can invalidate it.
const AnimatorScaleClip* AnimatorController::FindScaleClip(std::string_view name) const {
  for (const AnimatorScaleClip& clip : scaleClips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// Wraps t, finds the last key at or before it and blends towards the next. With times 0 and 1,
// scales 1 and 2 and duration 2, t = 3.5 wraps to 1.5; that is halfway from the last key to the
// loop's end, so the result is 1.5. Expects a positive duration and a first key at 0.
float SampleScale(const AnimatorScaleClip& clip, float t) {
  // 1 is the neutral factor for the caller, which multiplies the rest scale by the result.
  if (clip.times.empty()) return 1.0f;
  t = std::fmod(t, clip.duration);
  if (t < 0.0f) t += clip.duration;
  std::size_t next = 0;
  while (next < clip.times.size() && clip.times[next] <= t) ++next;
  const std::size_t from = next - 1;  // times[0] is 0, so next >= 1
  const float start = clip.times[from];
  const float end = next < clip.times.size() ? clip.times[next] : clip.duration;
  // Past the last key the target is the first scale, so the loop closes without a jump.
  const float to = next < clip.times.size() ? clip.scales[next] : clip.scales.front();
  const float along = end > start ? (t - start) / (end - start) : 0.0f;
  return clip.scales[from] + (to - clip.scales[from]) * along;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return i;
  }
  return std::nullopt;
}

// The index stays valid as states are added, because states are only appended.
std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace platform
