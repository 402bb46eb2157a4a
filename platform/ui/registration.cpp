/*
 * Fills a type registry with the UI's component types by calling their static Register functions
 * in one fixed order. One overload takes the registry from the caller; the one without arguments
 * passes on the registry that Types() returns. The order is part of the contract, because a
 * registration may name a base type that has to be known by then.
 */
#include "platform/ui/registration.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/content_size_fitter.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/dropdown_list.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/grid_layout_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/toggle_group.hpp"

namespace platform::ui {

void RegisterUiTypes(TypeRegistry& registry) {
  // Bases before the types that name them.
  RectTransform::Register(registry);
  Canvas::Register(registry);
  RectMask2D::Register(registry);
  Graphic::Register(registry);
  Image::Register(registry);
  RawImage::Register(registry);
  // Text's registration names Graphic as its base, so this line has to stay below Graphic's.
  Text::Register(registry);
  Selectable::Register(registry);
  Button::Register(registry);
  Toggle::Register(registry);
  ToggleGroup::Register(registry);
  Slider::Register(registry);
  ScrollRect::Register(registry);
  InputField::Register(registry);
  Dropdown::Register(registry);
  DropdownList::Register(registry);
  DropdownItem::Register(registry);
  LayoutGroup::Register(registry);
  HorizontalOrVerticalLayoutGroup::Register(registry);
  HorizontalLayoutGroup::Register(registry);
  VerticalLayoutGroup::Register(registry);
  GridLayoutGroup::Register(registry);
  ContentSizeFitter::Register(registry);
}

// Forwards to the other overload, so both give the same set of types in the same order.
void RegisterUiTypes() {
  RegisterUiTypes(Types());
}

}  // namespace platform::ui
