#pragma once

#include "platform/engine/Component.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

// Clips its subtree to its object's rectangle: what lies outside is neither drawn nor hit (a scroll
// view's viewport, so that lines scrolled out of view cannot be pressed).
class RectMask2D final : public Component {
 public:
  RectMask2D() = default;

  static void Register(TypeRegistry& registry);
};

}  // namespace platform::ui
