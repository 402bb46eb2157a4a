/*
 * Hides its object with a sound when the toggle turns on, and shows it silently otherwise.
 */
#include "core/ui/ToggleObjectController.h"

#include "core/ui/UiEffectSound.h"
#include "platform/engine/GameObject.h"

void ToggleObjectController::SetOppositeActive(bool enable) {
  if (enable) UiEffectSound::Play(UiEffect::PageChange);
  GetGameObject().SetActive(!enable);
}
