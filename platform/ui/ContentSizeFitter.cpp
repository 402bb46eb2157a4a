/*
 * Applies a preferred size to the axes that ask for it. Changing a mode or enabling the component
 * measures nothing here: Refit asks the layout group on the same object to lay out again, and the
 * group hands the size back through Fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  horizontalFit_ = mode;
  Refit();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  verticalFit_ = mode;
  Refit();
}

// An Unconstrained axis keeps the size it has.
void ContentSizeFitter::Fit(const glm::vec2& preferred) {
  RectTransform& rect = RectTransform::Of(GetGameObject());
  if (horizontalFit_ == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
  if (verticalFit_ == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
}

// A mode can be set before the component has an object; OnEnable refits later.
void ContentSizeFitter::Refit() {
  if (!HasGameObject()) return;
  if (auto* group = GetGameObject().GetComponent<LayoutGroup>()) group->Relayout();
}

void ContentSizeFitter::Register(TypeRegistry& registry) {
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace platform::ui
