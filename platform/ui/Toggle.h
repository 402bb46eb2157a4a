#pragma once

#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it (while interactable); its graphic (the check mark) is enabled
// while it is on. Its value-changed event fires on every real change, whether a player or code made
// it, and never when the value stays; SetIsOnWithoutNotify changes it silently.
//
// In a group, turning one toggle on turns the group's other toggles off first: their off events fire
// before this one's on event. Unless the group allows switching off, its last toggle that is on stays
// on when asked to go off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  // Leaves the old group and joins the new one (null: none).
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);

  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(const PointerEventData& event) override;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;

  void Set(bool on, bool notify);
  // Joins the group named by the field (content sets it without SetGroup).
  void JoinGroup();
  void ShowState();

  bool isOn_ = false;
  Weak<ToggleGroup> group_;
  Weak<Graphic> graphic_;
  UiEvent<bool> onValueChanged_;
  // The group this toggle is listed in.
  Weak<ToggleGroup> joined_;
};

}  // namespace platform::ui
