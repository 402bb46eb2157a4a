/*
 * Puts RectMask2D in the given type registry under that name, with nothing chained on.
 */
#include "platform/ui/rect_mask.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"

namespace platform::ui {

void RectMask2D::Register(TypeRegistry& registry) {
  registry.Register<RectMask2D>("RectMask2D");
}

}  // namespace platform::ui
