/*
 * Plays the page-change sound for a side button, then passes the press to the manager given by
 * Initialize, if any.
 */
#include "ready/ReadySideController.h"

#include "core/data/IReadyManager.h"
#include "ready/ReadyEffects.h"

void ReadySideController::OnHorseList() {
  PlayReadyEffect(EffectEnum::PageChange);
  if (_readyManager != nullptr) _readyManager->OnHorseList();
}

void ReadySideController::OnBettingStatus() {
  PlayReadyEffect(EffectEnum::PageChange);
  if (_readyManager != nullptr) _readyManager->OnBettingStatus();
}
