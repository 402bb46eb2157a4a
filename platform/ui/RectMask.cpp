/*
 * Registers the mask type by name alone, with no fields or base listed.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace platform::ui {

void RectMask2D::Register(TypeRegistry& registry) {
  registry.Register<RectMask2D>("RectMask2D");
}

}  // namespace platform::ui
