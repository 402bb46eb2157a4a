/*
 * Publishes a label's text, font, size and alignment as named fields, and SetText as an operation
 * that can be called by name.
 */
#include "platform/ui/Text.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace platform::ui {

void Text::Register(TypeRegistry& registry) {
  registry.Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Method("SetText", &Text::SetText);
}

}  // namespace platform::ui
