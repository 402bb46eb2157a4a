/*
 * Finds the object under a screen point by walking the object trees of the enabled root canvases.
 * Visit overwrites one shared result with each later hit, so the order of the walk alone decides
 * which object wins.
 */
#include "platform/ui/Raycast.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {
namespace {

bool CatchesPointer(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component* component = object.GetComponentAt(i);
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (const auto* graphic = dynamic_cast<const Graphic*>(component)) {
      // A graphic that lets the pointer through does not end the search, as a Selectable on the
      // same object can still catch it.
      if (graphic->RaycastTarget()) return true;
    } else if (dynamic_cast<const Selectable*>(component) != nullptr) {
      return true;
    }
  }
  return false;
}

// Depth first in drawing order; the last hit is the top-most.
void Visit(GameObject& object, const glm::vec2& point, GameObject*& top) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    const bool inside = rect->ContainsWorldPoint(point);
    const auto* mask = object.GetComponent<RectMask2D>();
    // An active mask cuts off the whole subtree. Without one the children are still tried, because
    // they may reach beyond their parent's rectangle.
    if (!inside && mask != nullptr && mask->IsActiveAndEnabled()) return;
    if (inside && CatchesPointer(object)) top = &object;
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    Visit(transform.GetChild(i)->GetGameObject(), point, top);
}

}  // namespace

GameObject* RaycastTopMost(const glm::vec2& screenPoint) {
  GameObject* top = nullptr;
  for (Canvas* canvas : Canvas::Enabled()) {
    GameObject& root = canvas->GetGameObject();
    // A nested canvas is skipped here because Visit comes to it through its root's tree.
    if (canvas->IsRootCanvas()) Visit(root, screenPoint, top);
  }
  return top;
}

}  // namespace platform::ui
