/*
 * Keeps a widget's interactable flag and gives up the UI system's selection when the widget is
 * switched off or disabled. Both paths allow for there being no current UiSystem.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable_) {
    // The flag is already false here, so code run by the deselection sees a widget that does not
    // react.
    if (UiSystem* system = UiSystem::Current()) system->Deselect(*this);
  }
  OnInteractableChanged();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled();
}

RectTransform& Selectable::GetRectTransform() const {
  return RectTransform::Of(GetGameObject());
}

void Selectable::Awake() {
  // Called for its effect: it adds the rectangle if the object has none.
  RectTransform::Of(GetGameObject());
}

void Selectable::OnDisable() {
  if (UiSystem* system = UiSystem::Current()) system->Deselect(*this);
}

void Selectable::Register(TypeRegistry& registry) {
  registry.Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable_)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace platform::ui
