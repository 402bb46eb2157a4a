#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class RectTransform;

struct RectOffset {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Places the active children of its object inside its rectangle less the padding, aligned by
// childAlignment. Children are pinned to the upper left corner (anchors 0,1) and keep their sizes
// (a grid gives them the cell size). The layout is redone at once whenever a child is shown, hidden,
// added, removed, reordered or resized, when the own rectangle changes size, and when a setting
// changes; a disabled group moves nothing, so code can place the children itself.
class LayoutGroup : public Component, public LayoutController {
 public:
  RectOffset Padding() const { return {paddingLeft_, paddingRight_, paddingTop_, paddingBottom_}; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // The size the children take, padding included (what a ContentSizeFitter gives the object).
  virtual glm::vec2 PreferredSize() const = 0;
  // Lays the children out now.
  void Relayout();

  RectTransform& GetRectTransform() const;

  void OnRectChanged() override { Relayout(); }
  void OnChildLayoutChanged() override { Relayout(); }

  static void Register(TypeRegistry& registry);

 protected:
  LayoutGroup() = default;

  void OnEnable() override { Relayout(); }
  void OnTransformChildrenChanged() override { Relayout(); }

  // The children taking part: active, not being destroyed, with a RectTransform, in sibling order.
  std::span<RectTransform* const> Children() const;
  virtual void PlaceChildren(std::span<RectTransform* const> children) = 0;
  // Puts a child's upper left corner at (x, down) from the upper left corner of this rectangle.
  static void PlaceChild(RectTransform& child, float x, float down, const glm::vec2& size);

 private:
  std::int32_t paddingLeft_ = 0;
  std::int32_t paddingRight_ = 0;
  std::int32_t paddingTop_ = 0;
  std::int32_t paddingBottom_ = 0;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

  bool layingOut_ = false;
  mutable std::vector<RectTransform*> children_;
};

// A row (horizontal) or column (vertical) of children, spacing apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);

  glm::vec2 PreferredSize() const override;

  static void Register(TypeRegistry& registry);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(Axis axis) : axis_(axis) {}

  void PlaceChildren(std::span<RectTransform* const> children) override;

 private:
  Axis axis_;
  float spacing_ = 0.0f;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}

  static void Register(TypeRegistry& registry);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}

  static void Register(TypeRegistry& registry);
};

}  // namespace platform::ui
