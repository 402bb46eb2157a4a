#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace platform {

class BoxCollider;
class TypeRegistry;

// A body that trigger boxes notice. Bodies are kinematic: nothing here moves them; their owners place
// their transforms and the triggers are checked after each physics step. A body's shape is the first
// enabled non-trigger BoxCollider on its object, or its position when it has none.
class Rigidbody : public Component {
 public:
  Rigidbody();

  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic) { isKinematic_ = isKinematic; }

  // The collider that gives the body its shape; null for a point body.
  BoxCollider* ShapeCollider() const;
  std::uint64_t Id() const { return id_; }

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Kept for content written for engines that simulate dynamic bodies; every body here is kinematic.
  bool isKinematic_ = true;
  std::uint64_t id_;
};

}  // namespace platform
