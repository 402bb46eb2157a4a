/*
 * Ties a body's presence in the trigger world to its enabled state and picks the box that gives it
 * a shape by searching its object's components on each call, with no cached pointer to go stale.
 */
#include "platform/scene3d/rigidbody.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"
#include "platform/scene3d/box_collider.hpp"
#include "platform/scene3d/trigger_world.hpp"

namespace platform {
namespace {

std::uint64_t NextBodyId() {
  // Counts up from 1 for the whole process, so 0 is not given to a body.
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Rigidbody::Rigidbody() : id_(NextBodyId()) {}

BoxCollider* Rigidbody::ShapeCollider() const {
  const GameObject& object = GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* box = dynamic_cast<BoxCollider*>(object.GetComponentAt(i));
    // Trigger boxes are skipped, so an object can carry a trigger and a solid box; the first match
    // in component order wins.
    if (box != nullptr && !box->IsTrigger() && box->IsActiveAndEnabled()) return box;
  }
  return nullptr;
}

void Rigidbody::OnEnable() {
  TriggerWorld::Instance().AddBody(*this);
}

void Rigidbody::OnDisable() {
  TriggerWorld::Instance().RemoveBody(*this);
}

void Rigidbody::Register(TypeRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody").Field("isKinematic", &Rigidbody::isKinematic_);
}

}  // namespace platform
