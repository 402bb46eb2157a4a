/*
 * Shows the count-down text by the time since its object was enabled and then switches that object
 * off, so enabling it again restarts the count.
 */
#include "race/CountDownController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {
double FrameClock() {
  return platform::Engine::Current().Clock().FrameTime();
}
}  // namespace

void CountDownController::OnEnable() {
  _startTime = FrameClock();
  _shown = -1;
}

void CountDownController::Update() {
  static constexpr const char* kTexts[] = {"3", "2", "1", "GO!"};
  const double elapsed = FrameClock() - _startTime;
  if (elapsed >= static_cast<double>(kShownSeconds)) {
    GetGameObject().SetActive(false);
    return;
  }
  // At 1.5 seconds this is 2.25, cut to step 2, which shows "1".
  const int step = std::min(3, static_cast<int>(elapsed / static_cast<double>(kStepSeconds)));
  if (step == _shown) return;
  _shown = step;
  if (_countText) _countText->SetText(kTexts[step]);
}
