#pragma once

#include "platform/engine/Component.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class RectTransform;

// Base of the widgets a player operates. A widget reacts only while interactable, enabled and active;
// a widget that does not react still covers what lies beneath it. The input system selects the widget
// pressed last (the focus that text entry goes to).
class Selectable : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and active in hierarchy.
  bool IsInteractable() const;

  RectTransform& GetRectTransform() const;

  static void Register(TypeRegistry& registry);

 protected:
  Selectable() = default;
  void Awake() override;
  void OnDisable() override;

  // The input system's selection moved to or from this widget.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // After interactable changed.
  virtual void OnInteractableChanged() {}

 private:
  friend class UiSystem;

  bool interactable_ = true;
};

}  // namespace platform::ui
