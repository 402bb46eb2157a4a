/*
 * Lists a body in the trigger world from enable to disable and looks up its shape afresh on each
 * call, so a collider that is enabled, disabled or made a trigger counts from the next step.
 */
#include "platform/scene3d/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/BoxCollider.h"
#include "platform/scene3d/TriggerWorld.h"

namespace platform {
namespace {

std::uint64_t NextBodyId() {
  // Ids start at 1 and are not handed out twice, so a new body does not match an id remembered for
  // an old one.
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Rigidbody::Rigidbody() : id_(NextBodyId()) {}

BoxCollider* Rigidbody::ShapeCollider() const {
  const GameObject& object = GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* box = dynamic_cast<BoxCollider*>(object.GetComponentAt(i));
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
