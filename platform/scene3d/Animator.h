#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/scene3d/AnimatorController.h"

namespace platform {

class GameObject;
class Mesh;
class MeshRenderer;
class TypeRegistry;

// One parameter call an animator was given, for tests and diagnostics.
struct AnimatorCall {
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  std::string parameter;
  float value = 0.0f;  // floats only

  friend bool operator==(const AnimatorCall&, const AnimatorCall&) = default;
};

// Runs an AnimatorController's state machine on its object and keeps its parameters. A trigger stays
// set until a transition uses it up (at most one transition per frame, in the frame's update) or it is
// reset. Parameters the controller does not declare are kept too (so a model without a controller still
// takes its calls), with a warning the first time when a controller is set. Every call is recorded in
// order; the record keeps the latest kHistoryLength calls so that per-step speeds cost no memory growth.
// Each frame the current state's clip, looping, poses the nodes of every mesh renderer on this object
// and below it (down to objects with an animator of their own) whose mesh has a clip of that name; when
// the controller carries a scale clip of that name, it scales this object (a UI element, say) from the
// scale it had when first posed, and disabling the animator puts that scale back.
class Animator : public Component {
 public:
  static constexpr std::size_t kHistoryLength = 256;

  const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
  // Starts the new controller's machine at its entry state with its parameters' defaults.
  void SetController(std::shared_ptr<AnimatorController> controller);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // A non-finite value is refused (logged).
  void SetFloat(std::string_view name, float value);
  // 0 for an unknown parameter.
  float GetFloat(std::string_view name) const;

  // The current state's name and clip; empty without a controller or states.
  std::string_view CurrentState() const;
  std::string_view CurrentClip() const;
  // Seconds of clip time in the current state (scaled by the state's speed).
  float StateTime() const { return stateTime_; }

  // The recorded calls, oldest first, and the names of the triggers among them.
  std::vector<AnimatorCall> History() const;
  std::vector<std::string> Triggers() const;
  void ClearHistory();

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float value = 0.0f;
    bool triggered = false;
  };
  struct Call {
    std::uint32_t parameter = 0;
    float value = 0.0f;
  };

  // Follows a controller wired through reflection since the last call.
  void Bind();
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  // The parameter of that name and type, added when unknown; null on a type mismatch (logged).
  Parameter* Use(std::string_view name, AnimatorParameterType type);
  void Record(const Parameter& parameter);
  void TakeTransition();
  void GatherTargets(GameObject& object, bool self);
  // Gathers the targets again when the hierarchy changed since they were gathered.
  void KeepTargets();
  // Poses the targets with the current clip at the current state time.
  void Pose();

  std::shared_ptr<AnimatorController> controller_;
  const AnimatorController* bound_ = nullptr;
  std::vector<Parameter> parameters_;
  std::optional<std::size_t> state_;
  float stateTime_ = 0.0f;
  std::vector<Call> history_;  // a ring of kHistoryLength once full
  std::size_t historyNext_ = 0;
  static constexpr std::size_t kNoClip = static_cast<std::size_t>(-1);
  struct Target {
    MeshRenderer* renderer = nullptr;
    // The posed state's clip, by index in the clips of the mesh it was looked up in; looked up again when
    // the state or the mesh changes.
    const Mesh* mesh = nullptr;
    std::size_t clip = kNoClip;
  };
  std::vector<Target> targets_;
  std::optional<std::uint64_t> targetsVersion_;  // the hierarchy version they were gathered at
  std::optional<std::size_t> posedState_;
  std::size_t scaleClip_ = kNoClip;  // the posed state's, by index in the controller's
  std::optional<float> restScale_;   // set while a scale clip poses this object
};

}  // namespace platform
