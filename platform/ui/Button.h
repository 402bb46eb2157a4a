#pragma once

#include "platform/ui/InputHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// Runs its click event when a player clicks it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;

  UiEvent<>& OnClick() { return onClick_; }

  // What a click does, for code that presses the button itself; nothing while it is not interactable.
  void Press();

  void OnPointerClick(const PointerEventData& event) override;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  static void Register(TypeRegistry& registry);

 private:
  UiEvent<> onClick_;
};

}  // namespace platform::ui
