/*
 * Sets the engine clock's scale outright, and does nothing when no engine is current.
 */
#include "online/signin/FacebookTimeScale.h"

#include "platform/engine/Engine.h"

void SetTimeScaleWhileFacebookHidesTheGame(bool isGameShown) {
  if (platform::Engine* engine = platform::Engine::TryCurrent()) {
    engine->Clock().SetTimeScale(isGameShown ? 1.0f : 0.0f);
  }
}
