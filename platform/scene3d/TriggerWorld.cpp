#include "platform/scene3d/TriggerWorld.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/BoxCollider.h"
#include "platform/scene3d/Rigidbody.h"

namespace platform {

TriggerWorld& TriggerWorld::Instance() {
  static TriggerWorld world;
  return world;
}

void TriggerWorld::AddCollider(BoxCollider& collider) {
  colliders_.push_back(&collider);
  ReserveOverlaps();
  UpdateHook();
}

void TriggerWorld::RemoveCollider(BoxCollider& collider) {
  std::erase(colliders_, &collider);
  UpdateHook();
}

void TriggerWorld::AddBody(Rigidbody& body) {
  bodies_.push_back(&body);
  ReserveOverlaps();
  UpdateHook();
}

void TriggerWorld::ReserveOverlaps() {
  // Every body inside every box at once is the most a step can hold. Boxes are often made at a load,
  // before the bodies, and switched on one by one later: each keeps room for kReservedBodies at least
  // and the entries room for twice the boxes, so that switching boxes on and off allocates nothing.
  const std::size_t bodies = std::max(bodies_.size(), kReservedBodies);
  shapes_.reserve(bodies_.size());
  const std::size_t entries = colliders_.size() * bodies;
  if (entries_.capacity() < entries) entries_.reserve(2 * entries);
  for (BoxCollider* collider : colliders_) collider->inside_.reserve(bodies);
}

void TriggerWorld::RemoveBody(Rigidbody& body) {
  std::erase(bodies_, &body);
  // Taking the id out of the triggers lets a body that was disabled while inside enter again once
  // it is enabled.
  for (BoxCollider* collider : colliders_) std::erase(collider->inside_, body.Id());
  UpdateHook();
}

void TriggerWorld::Step() {
  shapes_.clear();
  for (Rigidbody* body : bodies_) {
    BodyShape shape;
    shape.body = body;
    shape.box = body->ShapeCollider();
    if (shape.box != nullptr) {
      // Worked out once per body here, so the trigger loop below can reuse it for each trigger.
      shape.worldBox = shape.box->WorldBox();
    } else {
      shape.position = body->GetTransform().Position();
    }
    shapes_.push_back(shape);
  }

  // First every overlap is settled, then the handlers run: what they change (boxes shown or hidden,
  // bodies moved) is seen at the next step.
  entries_.clear();
  for (BoxCollider* trigger : colliders_) {
    if (!trigger->IsTrigger()) {
      // A box that is not a trigger remembers nobody, so when it becomes one, the bodies already
      // inside are reported.
      trigger->inside_.clear();
      continue;
    }
    const OrientedBox box = trigger->WorldBox();
    for (const BodyShape& shape : shapes_) {
      if (BelongsTo(*trigger, *shape.body)) continue;
      const bool touching = Touches(box, shape);
      auto inside = std::find(trigger->inside_.begin(), trigger->inside_.end(), shape.body->Id());
      // A body outside at step 1, inside at steps 2 and 3 and outside at step 4 is queued at step
      // 2 alone; step 4 erases its id so that a return counts again.
      if (touching && inside == trigger->inside_.end()) {
        trigger->inside_.push_back(shape.body->Id());
        entries_.push_back({trigger, shape.body});
      } else if (!touching && inside != trigger->inside_.end()) {
        trigger->inside_.erase(inside);
      }
    }
  }

  // Handlers may add or remove colliders and bodies, because this loop runs over entries_, which
  // those calls leave untouched.
  for (const Entry& entry : entries_) {
    BoxCollider* trigger = entry.trigger.Get();
    Rigidbody* body = entry.body.Get();
    // An earlier handler of this step may have hidden either of them.
    if (trigger == nullptr || body == nullptr || !trigger->IsActiveAndEnabled() ||
        !body->IsActiveAndEnabled()) {
      continue;
    }
    Dispatch(*trigger, *body);
  }
  entries_.clear();
}

void TriggerWorld::UpdateHook() {
  const bool wanted = !colliders_.empty() || !bodies_.empty();
  if (wanted && hookedEngine_ == nullptr) {
    Engine* engine = Engine::TryCurrent();
    // Without an engine the hook stays uninstalled, and the next add or remove tries again.
    if (engine == nullptr) return;
    hookedEngine_ = engine;
    hook_ = engine->AddHook(FramePhase::PhysicsStep, [] { Instance().Step(); });
  } else if (!wanted && hookedEngine_ != nullptr) {
    // The remembered engine may be gone by now, so its pointer is compared with the current one
    // before it is used.
    if (Engine::TryCurrent() == hookedEngine_) hookedEngine_->RemoveHook(hook_);
    hookedEngine_ = nullptr;
    hook_ = 0;
  }
}

bool TriggerWorld::Touches(const OrientedBox& trigger, const BodyShape& shape) {
  return shape.box != nullptr ? Overlaps(trigger, shape.worldBox) : Contains(trigger, shape.position);
}

// A body does not set off a trigger on its own object or on a child of it.
bool TriggerWorld::BelongsTo(const BoxCollider& trigger, const Rigidbody& body) {
  const Transform& triggerTransform = trigger.GetTransform();
  const Transform& bodyTransform = body.GetTransform();
  return &triggerTransform == &bodyTransform || triggerTransform.IsChildOf(bodyTransform);
}

void TriggerWorld::Dispatch(BoxCollider& trigger, Rigidbody& body) {
  const GameObject& object = trigger.GetGameObject();
  // By index: a handler may add components.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.GetComponentAt(i);
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<ITriggerEnterHandler*>(component)) handler->OnTriggerEnter(body);
  }
}

}  // namespace platform
