#include "core/ui/ToggleObjectController.h"

#include "core/ui/UiEffectSound.h"
#include "platform/engine/game_object.hpp"

void ToggleObjectController::SetOppositeActive(bool enable) {
  if (enable) UiEffectSound::Play(UiEffect::PageChange);
  GetGameObject().SetActive(!enable);
}
