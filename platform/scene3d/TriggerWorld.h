#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"
#include "platform/scene3d/BoxGeometry.h"

namespace platform {

class BoxCollider;
class Rigidbody;

// The live boxes and bodies, checked once per physics step (the engine's PhysicsStep hook, after
// FixedUpdate has moved the bodies): a body that overlaps a trigger box it did not overlap at the
// previous step has entered it. A box or body that stops being live forgets its overlaps, so coming
// back inside counts as a new entry. The hook is installed while anything is registered.
class TriggerWorld {
 public:
  // Room each box keeps for the bodies inside it, whatever the bodies registered so far.
  static constexpr std::size_t kReservedBodies = 16;

  static TriggerWorld& Instance();

  void AddCollider(BoxCollider& collider);
  void RemoveCollider(BoxCollider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  // One check; the engine's hook calls it.
  void Step();

 private:
  struct Entry {
    Weak<BoxCollider> trigger;
    Weak<Rigidbody> body;
  };
  struct BodyShape {
    Rigidbody* body = nullptr;
    const BoxCollider* box = nullptr;  // null: a point at the body's position
    OrientedBox worldBox;
    glm::vec3 position{0.0f};
  };

  // Sized while boxes and bodies register, so that a step allocates nothing.
  void ReserveOverlaps();
  void UpdateHook();
  static bool Touches(const OrientedBox& trigger, const BodyShape& shape);
  static bool BelongsTo(const BoxCollider& trigger, const Rigidbody& body);
  static void Dispatch(BoxCollider& trigger, Rigidbody& body);

  std::vector<BoxCollider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  // Reused every step.
  std::vector<BodyShape> shapes_;
  std::vector<Entry> entries_;
  Engine* hookedEngine_ = nullptr;
  HookId hook_ = 0;
};

}  // namespace platform
