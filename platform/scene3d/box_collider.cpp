/*
 * Turns a box given in local units into a world-space one and keeps the trigger world's list in
 * step with the enabled state.
 */
#include "platform/scene3d/box_collider.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"
#include "platform/engine/transform.hpp"
#include "platform/scene3d/trigger_world.hpp"

namespace platform {

OrientedBox BoxCollider::WorldBox() const {
  const Transform& transform = GetTransform();
  OrientedBox box;
  box.center = transform.TransformPoint(center_);
  box.axes = glm::mat3_cast(transform.Rotation());
  // A size of 2 at scale -3 gives a half extent of 2 * 0.5 * 3 = 3; the absolute values keep
  // mirrored objects from getting negative extents.
  box.halfSize = glm::abs(size_) * (0.5f * std::abs(transform.LossyScale()));
  return box;
}

void BoxCollider::OnEnable() {
  TriggerWorld::Instance().AddCollider(*this);
}

void BoxCollider::OnDisable() {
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
