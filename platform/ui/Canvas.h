#pragma once

#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class RectTransform;

// The root of a tree of widgets drawn over the screen. A canvas that is not below another canvas covers
// the screen: its rectangle is the screen size divided by the scale factor and its world space is screen
// pixels (origin lower left). Put it at the root of a scene (or under plain objects at the origin).
//
// With scaleWithScreenSize the layout is authored for referenceResolution and scaled to the screen,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend; otherwise one unit is one pixel.
// Canvases with a higher sortingOrder are drawn, and hit, above lower ones.
class Canvas final : public Component {
 public:
  Canvas() = default;

  glm::vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const glm::vec2& resolution);
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  bool ScaleWithScreenSize() const { return scaleWithScreenSize_; }
  void SetScaleWithScreenSize(bool scale);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // Screen pixels per canvas unit (1 for a canvas below another one).
  float ScaleFactor() const;
  // Not below another canvas.
  bool IsRootCanvas() const;
  RectTransform& GetRectTransform() const;

  // The enabled canvases, lowest sortingOrder first (equal orders in the order they were enabled).
  static std::span<Canvas* const> Enabled();
  // The screen canvas above an object (null when the object is on no canvas).
  static Canvas* RootOf(const GameObject& object);

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class Screen;

  static void ScreenSizeChanged();
  void FitScreen();
  void Sort();

  glm::vec2 referenceResolution_{1280.0f, 720.0f};
  float matchWidthOrHeight_ = 0.0f;
  bool scaleWithScreenSize_ = true;
  int sortingOrder_ = 0;
};

}  // namespace platform::ui
