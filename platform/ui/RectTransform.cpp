/*
 * Places a rectangle inside its parent by turning anchors, pivot, anchored position and size delta
 * into the Transform's local position. Setters store their value and call Resolve, which first
 * takes over a direct move of the Transform, then writes the position. When size or pivot changed,
 * Resolve goes on to the child rectangles, the layout controllers on this object and those on the
 * parent. The mutable members remember what was last written, which lets const readers such as
 * AnchoredPosition and WorldCorners bring the state up to date.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutController.h"

namespace platform::ui {
namespace {

// Empty slots and components that are disabled or inactive are passed over; dynamic_cast picks out
// those that implement the controller interface.
template <typename Call>
void ForEachLayoutController(const GameObject& object, Call call) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.GetComponentAt(i);
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (auto* controller = dynamic_cast<LayoutController*>(component)) call(*controller);
  }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
  anchorMin_ = anchor;
  // Without an object there is no Transform to write, so the value is only stored; Awake resolves
  // it later.
  if (HasGameObject()) Resolve();
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
  anchorMax_ = anchor;
  if (HasGameObject()) Resolve();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  if (HasGameObject()) Resolve();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
  pivot_ = pivot;
  if (HasGameObject()) Resolve();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  // Adds what the Transform moved since the last write. With written_ at 10, the Transform at 15
  // and a stored position of 3, the result is 8. Storing 15 in written_ keeps the next read from
  // adding the 5 again.
  if (placed_ && HasGameObject()) {
    const glm::vec2 local(GetTransform().LocalPosition());
    anchoredPosition_ += local - written_;
    written_ = local;
  }
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
  anchoredPosition_ = position;
  if (!HasGameObject()) return;
  // Our own value replaces whatever the Transform holds.
  placed_ = false;
  Resolve();
}

void RectTransform::SetSizeDelta(const glm::vec2& size) {
  sizeDelta_ = size;
  if (HasGameObject()) Resolve();
}

void RectTransform::SetPlacement(const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                                 const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  if (!HasGameObject()) return;
  // Drops a direct move not yet taken over; Resolve would otherwise add it to the position just
  // given.
  placed_ = false;
  Resolve();
}

// Computed afresh from the anchors up through the parents, not from resolvedSize_. With a parent
// 200 wide, anchors 0.25 and 0.75 and a size delta of 20, the width is 120; a pivot of 0.5 puts x
// at -60.
Rect RectTransform::GetRect() const {
  const glm::vec2 parentSize = ParentRect().Size();
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const auto i = static_cast<glm::length_t>(axis);
  // The inverse of GetRect on one axis: if the anchors span 100 and 150 is wanted, the size delta
  // becomes 50.
  const float span = (anchorMax_[i] - anchorMin_[i]) * ParentRect().Size()[i];
  sizeDelta_[i] = size - span;
  if (HasGameObject()) Resolve();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  // Brings the Transform in line with the fields before its matrix is used for the corners.
  Resolve();
  const Rect rect = GetRect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({rect.x, rect.y, 0.0f}),
          transform.TransformPoint({rect.x, rect.y + rect.height, 0.0f}),
          transform.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0.0f}),
          transform.TransformPoint({rect.x + rect.width, rect.y, 0.0f})};
}

Rect RectTransform::WorldRect() const {
  const std::array<glm::vec3, 4> corners = WorldCorners();
  // Starting from a real corner, not from zero, keeps the origin out of the bounds.
  glm::vec2 min(corners[0]);
  glm::vec2 max(corners[0]);
  for (const glm::vec3& corner : corners) {
    min = glm::min(min, glm::vec2(corner));
    max = glm::max(max, glm::vec2(corner));
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec2& point) const {
  Resolve();
  return glm::vec2(GetTransform().InverseTransformPoint({point, 0.0f}));
}

bool RectTransform::ContainsWorldPoint(const glm::vec2& point) const {
  return GetRect().Contains(WorldToLocal(point));
}

std::unique_ptr<Component> RectTransform::Clone() const {
  // A direct move of the original that nobody read yet belongs to the copied layout.
  AnchoredPosition();
  return Component::Clone();
}

void RectTransform::OnEnable() {
  Resolve();
  // Resolve stays silent when size and pivot are unchanged, yet the parent's layout has one more
  // active child to place.
  NotifyParentLayout();
}

void RectTransform::OnDisable() {
  NotifyParentLayout();
}

void RectTransform::Awake() {
  Resolve();
}

void RectTransform::OnTransformParentChanged() {
  // The local position now belongs to another parent's space, so its difference from written_ is
  // no move and must not enter the anchored position.
  placed_ = false;
  Resolve();
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  // The upward recursion ends here or at a parent without a rectangle. Anchors then span nothing,
  // and the size is sizeDelta alone.
  if (parent == nullptr) return {};
  const auto* parentRect = parent->GetGameObject().GetComponent<RectTransform>();
  return parentRect == nullptr ? Rect{} : parentRect->GetRect();
}

void RectTransform::Resolve() const {
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  if (placed_) anchoredPosition_ += glm::vec2(local) - written_;

  const Rect parent = ParentRect();
  // For a parent 200 wide with its pivot at 0.5, Min is -100, so anchors 0.25 and 0.75 lie at -50
  // and 50. An own pivot of 0.5 and an anchored position of 10 give a local position of 10.
  const glm::vec2 anchorLow = parent.Min() + anchorMin_ * parent.Size();
  const glm::vec2 anchorHigh = parent.Min() + anchorMax_ * parent.Size();
  const glm::vec2 size = anchorHigh - anchorLow + sizeDelta_;
  const glm::vec2 position = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  transform.SetLocalPosition({position, local.z});
  written_ = position;
  placed_ = true;

  // A mere move ends here, since children are placed relative to this pivot and keep their local
  // positions. The sized_ flag lets the first call through whatever the size is.
  if (sized_ && size == resolvedSize_ && pivot_ == resolvedPivot_) return;
  sized_ = true;
  // Stored before SizeChanged, so that a controller calling back into Resolve with the same size
  // returns above and does not recurse.
  resolvedSize_ = size;
  resolvedPivot_ = pivot_;
  SizeChanged();
}

void RectTransform::SizeChanged() const {
  const GameObject& object = GetGameObject();
  const Transform& transform = object.GetTransform();
  // Children come before the controllers, which thus find them already resolved against the new
  // size. A child without a RectTransform is skipped together with what is below it.
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    const GameObject& child = transform.GetChild(i)->GetGameObject();
    if (const auto* childRect = child.GetComponent<RectTransform>()) childRect->Resolve();
  }
  ForEachLayoutController(object, [](LayoutController& controller) { controller.OnRectChanged(); });
  NotifyParentLayout();
}

void RectTransform::NotifyParentLayout() const {
  const Transform* parent = GetTransform().Parent();
  if (parent == nullptr) return;
  ForEachLayoutController(parent->GetGameObject(),
                          [](LayoutController& controller) { controller.OnChildLayoutChanged(); });
}

void RectTransform::Register(TypeRegistry& registry) {
  // The bookkeeping members stay unregistered: an object filled from these fields starts unplaced,
  // so its anchored position wins over the Transform's.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace platform::ui
