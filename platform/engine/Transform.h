#pragma once

#include <cstddef>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

// Placement of a GameObject: local position, rotation and uniform scale relative to the parent, and
// the hierarchy (parent, children in sibling order). Every GameObject has exactly one, made with it.
// World values are computed from the parents on demand: world = parent.position + parent.rotation *
// (parent.scale * local). Conventions are those of Math.h (y up, +z forward).
class Transform final : public Component {
 public:
  Transform();

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  float LocalScale() const { return localScale_; }
  void SetLocalScale(float scale) { localScale_ = scale; }

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  // The world scale: the product of the local scales up to the root.
  float LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * kVectorForward; }
  glm::vec3 Right() const { return Rotation() * kVectorRight; }
  glm::vec3 Up() const { return Rotation() * kVectorUp; }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  // Turns forward towards the world point.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = kVectorUp);

  Transform* Parent() const;
  // Moves this object under parent (null: to the root of its scene), last in sibling order. With
  // worldPositionStays the world placement is kept, otherwise the local one. Refused (false, logged)
  // for a parent inside this object's own subtree, between a scene and a detached (template) tree, and
  // for the root of a detached tree, which belongs to whoever holds it.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  std::size_t ChildCount() const;
  // Null when index is out of range.
  Transform* GetChild(std::size_t index) const;
  // Position among the siblings (the scene's roots for a root object).
  std::size_t GetSiblingIndex() const;
  // Clamped to the last position.
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The descendant at a path of child names relative to this one ("A/B/C"; the first child with each
  // name, inactive ones included). Null when any step is missing or the path is empty or malformed.
  Transform* Find(std::string_view path) const;

  std::unique_ptr<Component> Clone() const override;

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float localScale_ = 1.0f;
};

}  // namespace platform
