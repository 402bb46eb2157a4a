/*
 * Forwards clicks on an open list to the dropdown that made it: the backdrop hides the list, an
 * item passes on its index. The owner is held weakly, so a click does nothing once it is gone.
 */
#include "platform/ui/DropdownList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Dropdown.h"

namespace platform::ui {

void DropdownList::OnPointerClick(const PointerEventData&) {
  if (Dropdown* owner = owner_.Get()) owner->Hide();
}

void DropdownList::Register(TypeRegistry& registry) {
  registry.Register<DropdownList>("DropdownList").Field("dropdown", &DropdownList::owner_);
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
  if (Dropdown* owner = owner_.Get()) owner->Choose(index_);
}

void DropdownItem::Register(TypeRegistry& registry) {
  registry.Register<DropdownItem>("DropdownItem")
      .Field("dropdown", &DropdownItem::owner_)
      .Field("index", &DropdownItem::index_);
}

}  // namespace platform::ui
