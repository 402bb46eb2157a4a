/*
 * Keeps the UI's selection in step with whether a widget can be used: switching it to not
 * interactable or disabling it asks the current UiSystem to deselect it.
 */
#include "platform/ui/selectable.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // The flag is already false here, so code run by the deselection sees the widget as not
  // interactable. Without a current UiSystem this step is skipped.
  if (!interactable_) {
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
