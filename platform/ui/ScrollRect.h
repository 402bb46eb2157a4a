#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"
#include "platform/ui/Rect.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class RectTransform;

// A scroll view: dragging moves its content (a child of the viewport, or of this object) along the
// enabled axes by the pointer's movement. Clamped movement keeps the content covering the viewport: it
// stops at the ends while dragged and is put back there in LateUpdate if code moved it past them
// (content smaller than the viewport stays where its pivot puts it). With inertia, a drag that ends
// moving keeps going and slows down; inertia is off as made.
//
// Derived scroll lists may override LateUpdate; they call ScrollRect::LateUpdate first.
class ScrollRect : public Component, public IDragHandler {
 public:
  enum class MovementType : std::int32_t { Unrestricted = 0, Clamped = 1 };

  ScrollRect() = default;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  // The viewport, or this object's rectangle without one.
  RectTransform& ViewRect() const;

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool enable) { horizontal_ = enable; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool enable) { vertical_ = enable; }
  MovementType Movement() const { return movementType_; }
  void SetMovement(MovementType type) { movementType_ = type; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  // The share of its speed that moving content keeps after one second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = Clamp01(rate); }

  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  // 0 at the left (bottom) end, 1 at the right (top) end. Content no larger than the viewport reads
  // 0 or 1 and does not move.
  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  static void Register(TypeRegistry& registry);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  // Both in the space of the content's parent, where anchoredPosition moves.
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  Bounds InContentParent(const RectTransform& rect) const;
  glm::vec2 ToContentParent(const glm::vec2& screenPoint) const;
  // What brings content moved by delta back to the ends, on the enabled axes (zero when unrestricted).
  glm::vec2 ClampOffset(const glm::vec2& delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);

  Weak<RectTransform> content_;
  Weak<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool inertia_ = false;
  float decelerationRate_ = 0.135f;

  bool dragging_ = false;
  glm::vec2 dragStartCursor_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

}  // namespace platform::ui
