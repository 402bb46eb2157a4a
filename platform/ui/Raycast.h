#pragma once

#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// The top-most object under a screen point that catches the pointer: an enabled Graphic with
// raycastTarget, or an enabled Selectable, whose rectangle holds the point. Drawing order decides:
// canvases by sortingOrder, then within a canvas parents below children and earlier siblings below
// later ones. Inactive objects, objects being destroyed and the parts of a RectMask2D's subtree
// outside its rectangle are never hit. Null when nothing is there.
GameObject* RaycastTopMost(const glm::vec2& screenPoint);

}  // namespace platform::ui
