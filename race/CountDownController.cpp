/*
 * Works out the count-down text from the frame clock's time since its object was enabled, and
 * hides the object when the time is up.
 */
#include "race/CountDownController.h"

#include <algorithm>
#include <string>

#include "core/tables/LocalizationManager.h"
#include "core/tables/UITextRows.h"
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
  // No step has this value, so the first Update writes the text.
  _shown = -1;
  const LocalizationManager& texts = *LocalizationManager::Instance();
  _goText = UITextOr(texts, kCountDownGoRow, "GO!");
  if (platform::ui::Text* text = _countText.Get()) texts.ChangeFont(*text);
}

void CountDownController::Update() {
  static constexpr const char* kNumbers[] = {"3", "2", "1"};
  const double elapsed = FrameClock() - _startTime;
  if (elapsed >= static_cast<double>(kShownSeconds)) {
    GetGameObject().SetActive(false);
    return;
  }
  // At 0.7 s the step is 1 and shows "2"; at 2.1 s it is 3 and shows the go text.
  const int step = std::min(3, static_cast<int>(elapsed / static_cast<double>(kStepSeconds)));
  if (step == _shown) return;
  _shown = step;
  if (_countText) _countText->SetText(step < 3 ? std::string(kNumbers[step]) : _goText);
}
