/*
 * Turns a pointer click or a direct call to Press into the click event, as long as the widget is
 * interactable at that moment. Clone and RemapReferences handle the event's persistent calls
 * explicitly, since onClick_ is registered as an event and not as a field.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/EventRegistry.h"

namespace platform::ui {

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

std::unique_ptr<Component> Button::Clone() const {
  std::unique_ptr<Component> copy = Component::Clone();
  dynamic_cast<Button&>(*copy).onClick_.CopyPersistentCalls(onClick_);
  return copy;
}

void Button::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  onClick_.RemapPersistentCalls(map);
}

void Button::Register(TypeRegistry& registry) {
  registry.Register<Button>("Button").Base<Selectable>().Method("Press", &Button::Press);
  UiEvents().Register("onClick", &Button::onClick_);
}

}  // namespace platform::ui
