/*
 * Stores the gap between server and device clocks once, then adds it to the device's time at each
 * reading.
 */
#include "core/util/SystemTime.h"

platform::DateTime SystemTime::Now() {
  return platform::DateTime::Now() + _serverTimeSpan;
}

void SystemTime::SetServerTime(platform::DateTime serverTime) {
  _serverTimeSpan = serverTime - platform::DateTime::Now();
}

bool SystemTime::SetServerOADate(double serverTime) {
  const std::optional<platform::DateTime> date = platform::DateTime::FromOADate(serverTime);
  if (!date) return false;
  SetServerTime(*date);
  return true;
}
