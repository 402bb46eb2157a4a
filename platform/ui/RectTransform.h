#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace platform {
class GameObject;
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

// The rectangle of a UI object, laid out in its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 lower left, 1,1 upper right); equal anchors pin
// a point, different ones stretch. The size is the anchors' span plus sizeDelta; the pivot (a fraction
// of the own rectangle) sits at the anchor reference point plus anchoredPosition. A parent without a
// RectTransform counts as an empty rectangle at its origin.
//
// The resolved placement is written to the object's Transform (local position = the pivot in the
// parent's space, z kept), so world positions, parenting and the 3D side see it; a change of size or
// pivot re-resolves the children at once and tells the layout groups concerned. Moving the Transform
// directly (a slide written against world positions) is taken over as a change of anchoredPosition.
// Moving the object under another parent keeps its anchored layout.
//
// World space under a screen canvas is screen pixels with the origin at the lower left.
class RectTransform final : public Component {
 public:
  RectTransform() = default;

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& anchor);
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& anchor);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(const glm::vec2& pivot);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& position);
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const glm::vec2& size);
  // All four at once, resolved once (what layout groups use).
  void SetPlacement(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& anchoredPosition,
                    const glm::vec2& sizeDelta);

  // The rectangle in the object's own space, relative to the pivot.
  Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }
  // Sets sizeDelta on one axis so that the rectangle gets that size with the anchors it has.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetWidth(float width) { SetSizeWithCurrentAnchors(Axis::Horizontal, width); }
  void SetHeight(float height) { SetSizeWithCurrentAnchors(Axis::Vertical, height); }

  // Lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> WorldCorners() const;
  // The bounds of the world corners.
  Rect WorldRect() const;
  // Whether a world (screen) point lies inside the rectangle, rotation and scale included.
  bool ContainsWorldPoint(const glm::vec2& point) const;
  // A world point in the object's space, relative to the pivot.
  glm::vec2 WorldToLocal(const glm::vec2& point) const;

  std::unique_ptr<Component> Clone() const override;

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  Rect ParentRect() const;
  // Takes over a direct move of the Transform, then writes the placement; re-resolves the children and
  // tells the layout when size or pivot changed.
  void Resolve() const;
  void SizeChanged() const;
  void NotifyParentLayout() const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};

  // What Resolve last wrote to the Transform, to tell a direct move from our own placement.
  mutable glm::vec2 written_{0.0f, 0.0f};
  mutable bool placed_ = false;
  mutable glm::vec2 resolvedSize_{0.0f, 0.0f};
  mutable glm::vec2 resolvedPivot_{0.0f, 0.0f};
  mutable bool sized_ = false;
};

}  // namespace platform::ui
