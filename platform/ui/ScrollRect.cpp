/*
 * Moves a content rectangle under a viewport by changing its anchored position. Drag events place
 * the content directly, while LateUpdate measures its speed during the drag and lets it coast
 * afterwards. Content, view and pointer are all brought into the space of the content's parent, so
 * their differences can be added to the anchored position. ClampOffset is the shared limit for
 * both dragging and coasting.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Below this speed (units per second) moving content stops.
constexpr float kRestSpeed = 1.0f;

// Zero when no engine is running; LateUpdate then neither measures speed nor coasts.
float UnscaledDelta() {
  const Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? 0.0f : engine->Clock().UnscaledDeltaTime();
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
  if (RectTransform* viewport = viewport_.Get()) return *viewport;
  return RectTransform::Of(GetGameObject());
}

// Needs content_ to be set; the public entry points check that before they get here. The result is
// the axis-aligned box around the four corners, so a rotated rectangle yields a larger one.
ScrollRect::Bounds ScrollRect::InContentParent(const RectTransform& rect) const {
  const Transform* parent = content_.Get()->GetTransform().Parent();
  Bounds bounds;
  bool first = true;
  for (const glm::vec3& corner : rect.WorldCorners()) {
    const glm::vec2 local =
        parent == nullptr ? glm::vec2(corner) : glm::vec2(parent->InverseTransformPoint(corner));
    bounds.min = first ? local : glm::min(bounds.min, local);
    bounds.max = first ? local : glm::max(bounds.max, local);
    first = false;
  }
  return bounds;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  return InContentParent(*content_.Get());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  return InContentParent(ViewRect());
}

glm::vec2 ScrollRect::ToContentParent(const glm::vec2& screenPoint) const {
  const Transform* parent = content_.Get()->GetTransform().Parent();
  return parent == nullptr ? screenPoint : glm::vec2(parent->InverseTransformPoint({screenPoint, 0.0f}));
}

// Delta is counted from where the content is now. With a view from 0 to 100 and content from -50
// to 150, a delta of 70 puts the low end at 20, and the offset is -20.
glm::vec2 ScrollRect::ClampOffset(const glm::vec2& delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted) return offset;
  Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const glm::vec2 pivot = content_.Get()->Pivot();
  const bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float low = content.min[axis] + delta[axis];
    float high = content.max[axis] + delta[axis];
    const float excess = (view.max[axis] - view.min[axis]) - (high - low);
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    if (excess > 0.0f) {
      // For a view of 100, content of 60 and a pivot of 1, the excess of 40 all goes below, so the
      // content's upper edge is held at the view's upper edge.
      low -= excess * pivot[axis];
      high += excess * (1.0f - pivot[axis]);
    }
    // Both gaps cannot occur together, as the range is now at least as long as the view.
    if (low > view.min[axis]) {
      offset[axis] = view.min[axis] - low;
    } else if (high < view.max[axis]) {
      offset[axis] = view.max[axis] - high;
    }
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (content_.Get() == nullptr) return 0.0f;
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
  // Nothing is hidden, so there is no range to divide by; only the side on which the view starts
  // is reported.
  if (hidden <= 0.0f) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  // A view from 0 to 100 over content from -50 to 150 hides 100 and gives 0.5.
  return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const Bounds bounds = ContentBounds();
  const Bounds view = ViewBounds();
  const float hidden = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
  if (hidden <= 0.0f) return;
  // The inverse of NormalizedPosition. In the same example a value of 0.25 wants the content's low
  // end at -25, so the position grows by 25.
  const float wantedMin = view.min[axis] - Clamp01(value) * hidden;
  glm::vec2 position = content->AnchoredPosition();
  position[axis] += wantedMin - bounds.min[axis];
  content->SetAnchoredPosition(position);
  // Leftover speed would carry the content away from the place just set.
  velocity_[axis] = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  RectTransform* content = content_.Get();
  if (content == nullptr || !IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // From where the pointer went down, so the content follows the whole movement.
  dragStartCursor_ = ToContentParent(event.pressPosition);
  contentStart_ = content->AnchoredPosition();
  previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  RectTransform* content = content_.Get();
  if (!dragging_ || content == nullptr) return;
  const glm::vec2 current = content->AnchoredPosition();
  // Measured from the start of the drag, not from the last event, so clamping leaves no error
  // behind: a pointer that overshoots an end must come back by that much before the content
  // follows again.
  glm::vec2 position = contentStart_ + (ToContentParent(event.position) - dragStartCursor_);
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // ClampOffset reads the content's present bounds, hence the difference from the current
  // position.
  position += ClampOffset(position - current);
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  // The velocity is kept, and LateUpdate coasts on it if inertia is on.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const float dt = UnscaledDelta();
  const glm::vec2 current = content->AnchoredPosition();
  if (dragging_) {
    // Blends the frame's speed into the running one, so a single jerky frame does not decide the
    // release. With dt 0.05 the weight is 0.5: a move of 10 units is 200 per second and lifts a
    // speed of 0 to 100. From dt 0.1 on, the newest speed counts alone.
    if (inertia_ && dt > 0.0f)
      velocity_ = glm::mix(velocity_, (current - previousPosition_) / dt, std::min(1.0f, dt * 10.0f));
    previousPosition_ = current;
    return;
  }
  glm::vec2 position = current;
  if (inertia_ && dt > 0.0f) {
    for (int axis = 0; axis < 2; ++axis) {
      // The power of dt makes the slowdown independent of the frame rate. At a rate of 0.135, a
      // speed of 200 is about 73 after half a second and 27 after a whole one.
      velocity_[axis] *= std::pow(decelerationRate_, dt);
      if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0.0f;
      position[axis] += velocity_[axis] * dt;
    }
  } else {
    velocity_ = glm::vec2(0.0f);
  }
  const glm::vec2 offset = ClampOffset(position - current);
  for (int axis = 0; axis < 2; ++axis) {
    // A corrected axis has reached its end, so its speed is dropped while the other axis coasts
    // on.
    if (offset[axis] != 0.0f) velocity_[axis] = 0.0f;
  }
  position += offset;
  // Skipping an equal position avoids resolving the rectangle on frames without movement.
  if (position != current) content->SetAnchoredPosition(position);
  previousPosition_ = position;
}

void ScrollRect::Register(TypeRegistry& registry) {
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace platform::ui
