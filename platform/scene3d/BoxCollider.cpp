/*
 * Turns a box given in its object's space into an oriented world box on request, and keeps the
 * collider listed with TriggerWorld from enabling to disabling.
 */
#include "platform/scene3d/BoxCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/TriggerWorld.h"

namespace platform {

OrientedBox BoxCollider::WorldBox() const {
  const Transform& transform = GetTransform();
  OrientedBox box;
  box.center = transform.TransformPoint(center_);
  box.axes = glm::mat3_cast(transform.Rotation());
  // Size 4 at scale -2 gives half size 4; the absolute values keep mirrored objects from producing
  // negative extents, which would contain nothing.
  box.halfSize = glm::abs(size_) * (0.5f * std::abs(transform.LossyScale()));
  return box;
}

void BoxCollider::OnEnable() {
  TriggerWorld::Instance().AddCollider(*this);
}

void BoxCollider::OnDisable() {
  // Starts the next enabled period with no bodies remembered as inside.
  inside_.clear();
  TriggerWorld::Instance().RemoveCollider(*this);
}

void BoxCollider::Register(TypeRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_)
      .Field("isTrigger", &BoxCollider::isTrigger_);
}

}  // namespace platform
