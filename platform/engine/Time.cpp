/*
 * Validates new clock settings before storing them, so a refused value is logged and the previous
 * one stays in force.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace platform {

bool Time::SetTimeScale(float scale) {
  // NaN compares false with both bounds, so the range tests alone would accept it.
  if (!std::isfinite(scale) || scale < 0.0f || scale > kMaxTimeScale) {
    LogError("time scale {} refused: it must lie in [0, {}]", scale, kMaxTimeScale);
    return false;
  }
  timeScale_ = scale;
  return true;
}

bool Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    LogError("fixed step {} refused: it must be a positive number of seconds", seconds);
    return false;
  }
  fixedDeltaTime_ = seconds;
  return true;
}

}  // namespace platform
