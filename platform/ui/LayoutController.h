#pragma once

namespace platform::ui {

// A component that places rectangles (layout groups, size fitters). RectTransform calls it when the
// rectangles it depends on change, so layouts stay current without a per-frame pass.
class LayoutController {
 public:
  virtual ~LayoutController() = default;

  // The rectangle of this controller's own object changed size or pivot.
  virtual void OnRectChanged() {}
  // A child of this controller's object was shown, hidden, added, removed, reordered or resized.
  virtual void OnChildLayoutChanged() {}
};

}  // namespace platform::ui
