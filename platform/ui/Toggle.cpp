/*
 * Keeps a switch's value, its check mark and its group in step. Clicks, SetIsOn and
 * SetIsOnWithoutNotify end in Set, which settles the matter with the group first, then updates the
 * graphic and fires the event. group_ is the group asked for and joined_ the one that lists this
 * toggle; JoinGroup brings the two together.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  group_ = group;
  JoinGroup();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  JoinGroup();
  // Read after JoinGroup, which may have switched this toggle off silently. The new value is
  // stored before the group is asked, so the group's checks see it.
  const bool was = isOn_;
  isOn_ = on;
  ToggleGroup* group = joined_.Get();
  if (group != nullptr && group->Rules()) {
    if (isOn_) {
      group->TurnOthersOff(*this, notify);
    } else if (!group->AllowSwitchOff() && !group->AnyTogglesOn()) {
      // A toggle that was on now equals was again, so Set ends with nothing shown or fired.
      isOn_ = true;
    }
  }
  if (was == isOn_) return;
  ShowState();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::JoinGroup() {
  ToggleGroup* wanted = group_.Get();
  ToggleGroup* listed = joined_.Get();
  if (wanted == listed) return;
  if (listed != nullptr) listed->Leave(*this);
  joined_ = wanted;
  if (wanted != nullptr) wanted->Join(*this);
}

void Toggle::ShowState() {
  if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  JoinGroup();
  ShowState();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* listed = joined_.Get()) listed->Leave(*this);
  joined_.Reset();
}

std::unique_ptr<Component> Toggle::Clone() const {
  std::unique_ptr<Component> copy = Component::Clone();
  // CopyPersistentCalls takes the wired calls only, not the listeners added in code.
  dynamic_cast<Toggle&>(*copy).onValueChanged_.CopyPersistentCalls(onValueChanged_);
  return copy;
}

void Toggle::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  onValueChanged_.RemapPersistentCalls(map);
}

void Toggle::Register(TypeRegistry& registry) {
  registry.Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("graphic", &Toggle::graphic_)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  UiEvents().Register("onValueChanged", &Toggle::onValueChanged_);
}

}  // namespace platform::ui
