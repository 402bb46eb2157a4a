#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/scene3d/BoxGeometry.h"

namespace platform {

class Rigidbody;
class TypeRegistry;

// Implemented by components that want to hear of bodies entering a trigger box on their object. Called
// once per entry, in the physics step after the bodies moved, on live components only.
class ITriggerEnterHandler {
 public:
  virtual ~ITriggerEnterHandler() = default;
  virtual void OnTriggerEnter(Rigidbody& body) = 0;
};

// A box in its object's space (centre and size, scaled, turned and moved with the object). As a trigger
// it reports the bodies that enter it; otherwise it gives a body on the same object its shape.
class BoxCollider : public Component {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(const glm::vec3& center) { center_ = center; }
  glm::vec3 Size() const { return size_; }
  // Negative extents count as their size.
  void SetSize(const glm::vec3& size) { size_ = size; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  // The box as it stands in the world now.
  OrientedBox WorldBox() const;
  bool ContainsPoint(const glm::vec3& world) const { return Contains(WorldBox(), world); }

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TriggerWorld;

  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  bool isTrigger_ = false;
  std::vector<std::uint64_t> inside_;  // as a trigger: the bodies inside at the last physics step
};

}  // namespace platform
