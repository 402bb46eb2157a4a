/*
 * Fills a type registry with the UI component types by calling the static Register of one class
 * after another. The order matters, because a type may name its base while registering. The
 * overload without a parameter does the same for the registry that Types() returns.
 */
#include "platform/ui/Registration.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

void RegisterUiTypes(TypeRegistry& registry) {
  // Bases before the types that name them.
  RectTransform::Register(registry);
  Canvas::Register(registry);
  RectMask2D::Register(registry);
  Graphic::Register(registry);
  Image::Register(registry);
  RawImage::Register(registry);
  Text::Register(registry);
  // Has to precede Slider, whose Register names Selectable as its base.
  Selectable::Register(registry);
  Button::Register(registry);
  Toggle::Register(registry);
  ToggleGroup::Register(registry);
  // Also enters the slider's event in UiEvents(), which does not depend on the registry passed in.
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

void RegisterUiTypes() {
  // Passing the registry selects the other overload, so this is no recursion.
  RegisterUiTypes(Types());
}

}  // namespace platform::ui
