#pragma once

#include "core/ui/AScrollController.h"

// A recycling list that scrolls sideways: entries run left to right from the content's left edge (the
// content's pivot and the lines' anchors at the left), and the scroll distance is minus the content's x.
class HorizontalScrollController final : public AScrollController {
 public:
  void SetScrollActive(bool enable) override;
  void InitContentPosition() override;
  void SetContentSize() override;
  float GetDimension() const override;

 protected:
  void PlaceLine(AScrollObject& line, int32_t entry) const override;
  void ScrollToEnd() override;
};

// A recycling list that scrolls up and down: entries run downwards from the content's top edge (the
// content's pivot and the lines' anchors at the top), and the scroll distance is the content's y.
class VerticalScrollController final : public AScrollController {
 public:
  void SetScrollActive(bool enable) override;
  void InitContentPosition() override;
  void SetContentSize() override;
  float GetDimension() const override;

 protected:
  void PlaceLine(AScrollObject& line, int32_t entry) const override;
  void ScrollToEnd() override;
};
