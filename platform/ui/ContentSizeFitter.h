#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

// Sizes its object to what the layout group on the same object needs, on the axes set to
// PreferredSize (a scroll view's content growing with its lines). Without a layout group it does
// nothing.
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode : std::int32_t { Unconstrained = 0, PreferredSize = 1 };

  ContentSizeFitter() = default;

  FitMode HorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  // Called by the layout group with the size its children take.
  void Fit(const glm::vec2& preferred);

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override { Refit(); }

 private:
  void Refit();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace platform::ui
