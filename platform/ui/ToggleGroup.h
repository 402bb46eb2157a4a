#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class Toggle;

// Makes its toggles exclusive: at most one is on (exactly one unless allowSwitchOff). The rule holds
// for every toggle that names the group, shown or hidden, from the moment it joins: when it first runs,
// or when code sets it or its group. A toggle that joins while on, when another is on already, is
// switched off silently; a toggle switched on later always wins. While the group is disabled its
// toggles act alone.
class ToggleGroup final : public Component {
 public:
  ToggleGroup() = default;

  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  bool AnyTogglesOn() const;
  // The first toggle of the group that is on, in joining order; null when none is.
  Toggle* FirstActiveToggle() const;
  // Turns every toggle off, even without allowSwitchOff (with their events unless told otherwise).
  void SetAllTogglesOff(bool notify = true);
  // The toggles that joined, in joining order.
  std::vector<Toggle*> Toggles() const;

  static void Register(TypeRegistry& registry);

 protected:
  // Without allowSwitchOff, a group that starts with none on turns its first toggle on.
  void Start() override;

 private:
  friend class Toggle;

  void Join(Toggle& toggle);
  void Leave(const Toggle& toggle);
  // Turns the others off before the incoming toggle's own event.
  void TurnOthersOff(const Toggle& incoming, bool notify);
  bool Rules() const { return Enabled(); }

  bool allowSwitchOff_ = false;
  std::vector<Weak<Toggle>> toggles_;
};

}  // namespace platform::ui
