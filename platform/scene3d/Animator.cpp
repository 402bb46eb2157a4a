/*
 * Drives a state machine from a shared controller and turns its state and clock into node
 * rotations and an object scale. Bind copies the controller's parameters and enters its first
 * state, and the setters and Update go through it before they touch parameters. Update then takes
 * at most one transition, advances the state time and calls Pose, which samples the clips found by
 * the state's clip name. Parameter calls also go into a ring that History unrolls. Targets, clip
 * indices and the rest scale are kept between frames and renewed when the hierarchy, mesh or state
 * changes.
 */
#include "platform/scene3d/Animator.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"

namespace platform {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  Bind();
}

void Animator::SetTrigger(std::string_view name) {
  // Binding has to come first: it clears the parameters, so a trigger set before it would be lost.
  Bind();
  if (Parameter* parameter = Use(name, AnimatorParameterType::Trigger)) {
    parameter->triggered = true;
    Record(*parameter);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  Bind();
  // Looks up with Find rather than Use, so an unknown name is neither added nor warned about, and
  // a reset is not recorded.
  if (Parameter* parameter = Find(name);
      parameter != nullptr && parameter->type == AnimatorParameterType::Trigger) {
    parameter->triggered = false;
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* parameter = Find(name);
  return parameter != nullptr && parameter->triggered;
}

void Animator::SetFloat(std::string_view name, float value) {
  // An infinite or NaN speed parameter would spread through the rate into stateTime_ and stay
  // there until the next state change.
  if (!std::isfinite(value)) {
    LogWarning("animator '{}': float '{}' refused a non-finite value", HasGameObject() ? Name() : "", name);
    return;
  }
  Bind();
  if (Parameter* parameter = Use(name, AnimatorParameterType::Float)) {
    parameter->value = value;
    Record(*parameter);
  }
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Find(name);
  return parameter != nullptr && parameter->type == AnimatorParameterType::Float ? parameter->value : 0.0f;
}

std::string_view Animator::CurrentState() const {
  return state_ && bound_ != nullptr ? std::string_view(bound_->States()[*state_].name) : std::string_view();
}

std::string_view Animator::CurrentClip() const {
  return state_ && bound_ != nullptr ? std::string_view(bound_->States()[*state_].clip) : std::string_view();
}

std::vector<AnimatorCall> Animator::History() const {
  std::vector<AnimatorCall> calls;
  calls.reserve(history_.size());
  // Until the ring is full the oldest call is at 0; afterwards it is the one due to be overwritten
  // next. With 256 calls and historyNext_ at 3, the order read is 3 to 255, then 0 to 2.
  const std::size_t start = history_.size() < kHistoryLength ? 0 : historyNext_;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    const Call& call = history_[(start + i) % history_.size()];
    const Parameter& parameter = parameters_[call.parameter];
    calls.push_back({parameter.type, parameter.name, call.value});
  }
  return calls;
}

std::vector<std::string> Animator::Triggers() const {
  std::vector<std::string> names;
  for (AnimatorCall& call : History()) {
    if (call.type == AnimatorParameterType::Trigger) names.push_back(std::move(call.parameter));
  }
  return names;
}

void Animator::ClearHistory() {
  history_.clear();
  historyNext_ = 0;
}

void Animator::Awake() {
  Bind();
}

void Animator::Update() {
  Bind();
  if (!state_) return;
  // Comes before the state is read, so a trigger set before this update already plays the new
  // state's clip in this frame.
  TakeTransition();
  const AnimatorState& state = bound_->States()[*state_];
  float rate = state.speed;
  // Speed 2 with a parameter of 0.5 and a 0.1 s frame adds 0.1 s. A parameter at 0 freezes the
  // clip and a negative one runs it backwards.
  if (!state.speedParameter.empty()) rate *= GetFloat(state.speedParameter);
  stateTime_ += Engine::Current().Clock().DeltaTime() * rate;
  Pose();
}

void Animator::GatherTargets(GameObject& object, bool self) {
  // Ends the walk at a descendant with its own animator, leaving out everything beneath it too.
  // The starting object is exempt, since it carries this animator.
  if (!self && object.GetComponent<Animator>() != nullptr) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(object.GetComponentAt(i)))
      targets_.push_back({renderer});
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    GatherTargets(transform.GetChild(i)->GetGameObject(), false);
}

void Animator::KeepTargets() {
  const std::uint64_t version = GameObject::HierarchyVersion();
  if (targetsVersion_ == version) return;
  targetsVersion_ = version;
  // Fresh targets start with a null mesh, so Pose looks their clips up again even when the state
  // has not changed.
  targets_.clear();
  GatherTargets(GetGameObject(), true);
}

void Animator::Pose() {
  KeepTargets();
  // Nodes that the new clip leaves alone go back to rest rather than keep the old clip's last pose.
  const bool newState = posedState_ != state_;
  // After Bind the posed state is empty and so counts as a change. A transition back into the same
  // state does not: its time restarts, but poses are not reset.
  posedState_ = state_;
  const std::string& clipName = bound_->States()[*state_].clip;
  for (Target& target : targets_) {
    MeshRenderer& renderer = *target.renderer;
    if (newState) renderer.ResetPose();
    const Mesh* mesh = renderer.GetMesh().get();
    if (newState || mesh != target.mesh) {
      target.mesh = mesh;
      const NodeClip* found = mesh != nullptr ? mesh->FindClip(clipName) : nullptr;
      // Kept as an index because a pointer would dangle once the mesh replaces its clips. kNoClip
      // is the largest size_t, so the range check below also skips targets without a clip.
      target.clip = found != nullptr ? static_cast<std::size_t>(found - mesh->Clips().data()) : kNoClip;
    }
    if (mesh == nullptr || target.clip >= mesh->Clips().size()) continue;
    const NodeClip& clip = mesh->Clips()[target.clip];
    float t = 0.0f;
    if (clip.duration > 0.0f) {
      // fmod keeps the sign of the time, so running backwards needs the shift: -0.5 s in a 2 s
      // clip becomes 1.5 s. A clip of zero duration is sampled at 0.
      t = std::fmod(stateTime_, clip.duration);
      if (t < 0.0f) t += clip.duration;
    }
    for (const NodeRotationTrack& track : clip.tracks)
      renderer.SetNodeRotation(track.node, SampleRotation(track, t));
  }
  if (newState) {
    const AnimatorScaleClip* found = bound_->FindScaleClip(clipName);
    scaleClip_ = found != nullptr ? static_cast<std::size_t>(found - bound_->ScaleClips().data()) : kNoClip;
  }
  if (scaleClip_ < bound_->ScaleClips().size()) {
    Transform& transform = GetTransform();
    // Captured once, before the first write. At rest scale 2 and sample 1.5 each frame gives 3;
    // reading the scale back each time would compound it to 4.5 on the next.
    if (!restScale_) restScale_ = transform.LocalScale();
    transform.SetLocalScale(*restScale_ * SampleScale(bound_->ScaleClips()[scaleClip_], stateTime_));
  } else if (restScale_) {
    GetTransform().SetLocalScale(*restScale_);
    restScale_.reset();
  }
}

void Animator::OnDisable() {
  if (!restScale_) return;
  GetTransform().SetLocalScale(*restScale_);
  // Emptied so that the first pose after enabling takes the object's scale at that moment as the
  // new rest.
  restScale_.reset();
}

void Animator::Bind() {
  // Compares only the controller's address, which keeps the call cheap enough to make on every
  // setter and update.
  if (controller_.get() == bound_) return;
  bound_ = controller_.get();
  // Recorded calls name parameters by index, so the old record goes with the old parameters.
  parameters_.clear();
  ClearHistory();
  state_.reset();
  posedState_.reset();
  stateTime_ = 0.0f;
  if (bound_ == nullptr) return;
  for (const AnimatorParameterInfo& info : bound_->Parameters()) {
    parameters_.push_back({info.name, info.type, info.defaultValue, false});
  }
  // With no states, state_ stays empty and Update returns before it indexes any.
  if (!bound_->States().empty()) state_ = 0;
}

Animator::Parameter* Animator::Find(std::string_view name) {
  for (Parameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

Animator::Parameter* Animator::Use(std::string_view name, AnimatorParameterType type) {
  Parameter* parameter = Find(name);
  if (parameter == nullptr) {
    if (bound_ != nullptr) {
      LogWarning("animator '{}': controller '{}' has no parameter '{}'", HasGameObject() ? Name() : "",
                 bound_->Name(), name);
    }
    // Once added, the name is found on the next call, which is why the warning above comes only
    // once. Growing the vector can move its elements, so callers use the returned pointer at once
    // and do not keep it.
    parameters_.push_back({std::string(name), type, 0.0f, false});
    return &parameters_.back();
  }
  if (parameter->type != type) {
    LogWarning("animator '{}': parameter '{}' is not a {}", HasGameObject() ? Name() : "", name,
               type == AnimatorParameterType::Trigger ? "trigger" : "float");
    return nullptr;
  }
  return parameter;
}

void Animator::Record(const Parameter& parameter) {
  // The index comes from the address, so the argument must be an element of parameters_ and not a
  // copy. Indices stay valid because parameters are only appended until Bind clears both lists.
  const Call call{static_cast<std::uint32_t>(&parameter - parameters_.data()), parameter.value};
  if (history_.size() < kHistoryLength) {
    // Reserves the whole ring at the first call, so later ones do not allocate.
    if (history_.capacity() == 0) history_.reserve(kHistoryLength);
    history_.push_back(call);
    historyNext_ = history_.size() % kHistoryLength;
    return;
  }
  history_[historyNext_] = call;
  historyNext_ = (historyNext_ + 1) % kHistoryLength;
}

void Animator::TakeTransition() {
  const std::string& current = bound_->States()[*state_].name;
  for (const AnimatorTransition& transition : bound_->Transitions()) {
    // Tested before the trigger, so a transition that does not leave the current state cannot use
    // its trigger up.
    if (!transition.from.empty() && transition.from != current) continue;
    Parameter* trigger = Find(transition.trigger);
    if (trigger == nullptr || !trigger->triggered) continue;
    trigger->triggered = false;
    state_ = bound_->FindState(transition.to);
    stateTime_ = 0.0f;
    // The first match in the controller's order wins; other set triggers wait for later frames.
    return;
  }
}

void Animator::Register(TypeRegistry& registry) {
  registry.Register<Animator>("Animator").Field("controller", &Animator::controller_);
}

}  // namespace platform
