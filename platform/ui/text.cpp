/*
 * Registers Text with Graphic as its base, listing its text, font, size and alignment as fields
 * and SetText as a method.
 */
#include "platform/ui/text.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"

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
