/*
 * Derives world placement from local values by recursing through the parents on each call, with
 * nothing cached, so moving a parent moves its whole subtree. World setters convert into the
 * parent's space and store only the local value. The hierarchy itself lives in the GameObjects:
 * each child is held by its parent's list and each scene root by the scene's, and reparenting
 * moves that ownership from one list to another. Once the links are changed, the engine's
 * lifecycle is told, if the object has an engine.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

// Scales of smaller magnitude count as zero, so that neither InverseTransformPoint nor SetParent
// divides by them.
constexpr float kTinyScale = 1e-12f;

}  // namespace

Transform::Transform() {
  isTransform_ = true;
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
}

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  // TransformPoint asks the parent for its position, rotation and scale, and each walks up to the
  // root again, so the cost grows with the square of the depth.
  return parent == nullptr ? localPosition_ : parent->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& position) {
  const Transform* parent = Parent();
  localPosition_ = parent == nullptr ? position : parent->InverseTransformPoint(position);
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent == nullptr ? localRotation_ : glm::normalize(parent->Rotation() * localRotation_);
}

void Transform::SetRotation(const glm::quat& rotation) {
  const Transform* parent = Parent();
  const glm::quat world = glm::normalize(rotation);
  // World rotation is parent * local, so the parent's inverse must stand on the left; quaternion
  // products do not commute.
  localRotation_ = parent == nullptr ? world : glm::normalize(glm::inverse(parent->Rotation()) * world);
}

float Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent == nullptr ? localScale_ : parent->LossyScale() * localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // With position (1, 0, 0), no rotation and scale 2, local (3, 0, 0) becomes (7, 0, 0).
  return Position() + Rotation() * (LossyScale() * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const float scale = LossyScale();
  // A zero scale folds every local point onto the origin; the origin is the honest answer.
  if (std::abs(scale) < kTinyScale) return glm::vec3(0.0f);
  // Undoes TransformPoint in reverse order: (7, 0, 0) less position (1, 0, 0) is (6, 0, 0), and
  // divided by scale 2 gives (3, 0, 0) again.
  return glm::inverse(Rotation()) * (world - Position()) / scale;
}

// Scale and position are left out, so the vector keeps its length.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  SetRotation(LookRotation(worldPoint - Position(), up));
}

Transform* Transform::Parent() const {
  const GameObject* parent = GetGameObject().parent_;
  return parent == nullptr ? nullptr : parent->transform_;
}

Transform& Transform::Root() {
  return GetGameObject().RootObject()->GetTransform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse an object as its own parent.
  for (const Transform* at = this; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& object = GetGameObject();
  GameObject* newParent = parent == nullptr ? nullptr : &parent->GetGameObject();
  // Nothing changes here, not even the sibling order, and nobody is notified.
  if (newParent == object.parent_) return true;
  auto refuse = [&object](const char* why) {
    LogError("cannot move '{}': {}", object.Name(), why);
    return false;
  };
  // A cycle would leave the subtree owned only by itself and make every walk up the parents
  // endless.
  if (parent != nullptr && parent->IsChildOf(*this))
    return refuse("the new parent is inside its own subtree");
  if (object.IsDestroyRequested() || (newParent != nullptr && newParent->IsDestroyRequested())) {
    return refuse("it or the new parent is being destroyed");
  }
  Scene* scene = object.GetScene();
  if (scene == nullptr) {
    // Within a detached tree the only moves left are those between parents under the same root.
    if (object.parent_ == nullptr) return refuse("the root of a detached tree belongs to whoever holds it");
    if (newParent == nullptr) return refuse("a detached child cannot become a root");
    if (newParent->RootObject() != object.RootObject()) return refuse("it would leave its detached tree");
  } else if (newParent != nullptr && newParent->GetScene() == nullptr) {
    return refuse("a scene object cannot move into a detached tree");
  }

  // These must be read before relinking, because they are computed through the old parents.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const float worldScale = LossyScale();
  const bool couldRun = detail::Lifecycle::CanRun(object);
  GameObject* oldParent = object.parent_;

  std::vector<std::unique_ptr<GameObject>>* from = object.OwningList();
  auto it =
      std::find_if(from->begin(), from->end(), [&object](const auto& held) { return held.get() == &object; });
  // The pointer is moved out first, since erasing a filled slot would destroy the object. The move
  // relies on the object being in its owning list; a detached root, which has neither parent nor
  // scene to hold it, was refused above.
  std::unique_ptr<GameObject> held = std::move(*it);
  from->erase(it);
  if (newParent != nullptr) {
    newParent->children_.push_back(std::move(held));
    object.parent_ = newParent;
    object.scene_ = nullptr;
  } else {
    scene->roots_.push_back(std::move(held));
    object.parent_ = nullptr;
    object.scene_ = scene;
  }
  GameObject::HierarchyChanged();

  // The setters now work against the new parent. A world scale of 6 under a parent of scale 2
  // gives a local scale of 3; under a parent scale near zero no local value could restore it, so
  // the old one stays.
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Transform* p = Parent();
    const float parentScale = p == nullptr ? 1.0f : p->LossyScale();
    localScale_ = std::abs(parentScale) < kTinyScale ? localScale_ : worldScale / parentScale;
  }

  Engine* engine = object.EngineOf();
  if (engine == nullptr) return true;
  Engine::BusyScope busy(*engine);
  detail::Lifecycle& lifecycle = *engine->lifecycle_;
  lifecycle.NotifyParentChanged(object);
  lifecycle.NotifyChildrenChanged(oldParent);
  lifecycle.NotifyChildrenChanged(newParent);
  // Compared with the value taken before the move, so an object that can run in both places, or in
  // neither, gets neither call.
  const bool canRun = detail::Lifecycle::CanRun(object);
  if (couldRun && !canRun) lifecycle.Deactivated(object);
  if (!couldRun && canRun) lifecycle.Activated(object);
  return true;
}

std::size_t Transform::ChildCount() const {
  return GetGameObject().children_.size();
}

Transform* Transform::GetChild(std::size_t index) const {
  const auto& children = GetGameObject().children_;
  return index < children.size() ? children[index]->transform_ : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
  GameObject& object = GetGameObject();
  const std::vector<std::unique_ptr<GameObject>>* siblings = object.OwningList();
  // Without an owning list there are no siblings, so the index is 0.
  if (siblings == nullptr) return 0;
  for (std::size_t i = 0; i < siblings->size(); ++i) {
    if ((*siblings)[i].get() == &object) return i;
  }
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  GameObject& object = GetGameObject();
  std::vector<std::unique_ptr<GameObject>>* siblings = object.OwningList();
  if (siblings == nullptr) return;
  const std::size_t from = GetSiblingIndex();
  // The list holds at least this object, so the subtraction cannot wrap below zero.
  const std::size_t to = std::min(index, siblings->size() - 1);
  if (from == to) return;
  auto begin = siblings->begin();
  // Rotating just the span between the two places keeps the others in order. In A B C D, moving A
  // to 2 gives B C A D; moving D to 1 gives A D B C.
  if (from < to) {
    std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                begin + static_cast<std::ptrdiff_t>(to) + 1);
  } else {
    std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                begin + static_cast<std::ptrdiff_t>(from) + 1);
  }
  if (Engine* engine = object.EngineOf()) {
    Engine::BusyScope busy(*engine);
    engine->lifecycle_->NotifyChildrenChanged(object.parent_);
  }
}

void Transform::SetAsLastSibling() {
  const std::vector<std::unique_ptr<GameObject>>* siblings = GetGameObject().OwningList();
  if (siblings != nullptr && !siblings->empty()) SetSiblingIndex(siblings->size() - 1);
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Transform* at = this;
  // Each round consumes one name. There is no backtracking: if the first child "A" lacks a "B",
  // "A/B" fails even when a second "A" has one. A leading, doubled or trailing slash yields an
  // empty name and so null.
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name.empty()) return nullptr;
    Transform* next = nullptr;
    for (const auto& child : at->GetGameObject().children_) {
      if (child->Name() == name) {
        next = child->transform_;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    if (slash == std::string_view::npos) return next;
    at = next;
    path.remove_prefix(slash + 1);
  }
}

std::unique_ptr<Component> Transform::Clone() const {
  // Only the placement is copied; parent and children belong to the GameObject.
  auto copy = std::make_unique<Transform>();
  copy->localPosition_ = localPosition_;
  copy->localRotation_ = localRotation_;
  copy->localScale_ = localScale_;
  return copy;
}

}  // namespace platform
