/*
 * Keeps the list of toggles and the rule that ties them. Toggles enter and go through Join and
 * Leave; entries are weak, so a destroyed toggle reads as null and is skipped until the next Join
 * or Leave drops it. Apart from Join, switching goes through the toggle's own Set, which calls
 * back into this group.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

bool ToggleGroup::AnyTogglesOn() const {
  return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const Weak<Toggle>& entry : toggles_) {
    Toggle* toggle = entry.Get();
    if (toggle != nullptr && toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  // Lifted for the loop; otherwise Set would turn the last toggle that is on back on.
  allowSwitchOff_ = true;
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    if (Toggle* toggle = toggles_[i].Get()) toggle->Set(false, notify);
  }
  allowSwitchOff_ = allowed;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> toggles;
  for (const Weak<Toggle>& entry : toggles_) {
    if (Toggle* toggle = entry.Get()) toggles.push_back(toggle);
  }
  return toggles;
}

void ToggleGroup::Start() {
  if (allowSwitchOff_ || AnyTogglesOn()) return;
  for (const Weak<Toggle>& entry : toggles_) {
    if (Toggle* toggle = entry.Get()) {
      toggle->SetIsOn(true);
      // Ends the walk at once: an on handler may have changed toggles_, which would invalidate the
      // iterator.
      return;
    }
  }
}

void ToggleGroup::Join(Toggle& toggle) {
  std::erase_if(toggles_, [](const Weak<Toggle>& entry) { return entry.Get() == nullptr; });
  // Asked before the toggle is listed, so AnyTogglesOn looks at the others only.
  if (toggle.isOn_ && Rules() && AnyTogglesOn()) {
    toggle.isOn_ = false;
    toggle.ShowState();
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
  std::erase_if(toggles_, [&toggle](const Weak<Toggle>& entry) {
    return entry.Get() == nullptr || entry.Get() == &toggle;
  });
}

void ToggleGroup::TurnOthersOff(const Toggle& incoming, bool notify) {
  // By index: an off handler may make more toggles join.
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* toggle = toggles_[i].Get();
    // The incoming toggle is on already, so AnyTogglesOn holds and the other's Set(false) stands.
    if (toggle != nullptr && toggle != &incoming && toggle->IsOn()) toggle->Set(false, notify);
  }
}

void ToggleGroup::Register(TypeRegistry& registry) {
  registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

}  // namespace platform::ui
