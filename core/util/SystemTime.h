#pragma once

#include "platform/text/DateTime.h"

// The server-corrected clock: every countdown to a server-given time and every expiry compares with
// Now(), never with the device's own clock. Main thread only.
class SystemTime {
 public:
  SystemTime() = delete;

  // The device's local time plus the server's offset (the device's time before any server time).
  static platform::DateTime Now();

  // The server's time has arrived: the offset becomes it minus the device's time now, replacing any
  // earlier offset.
  static void SetServerTime(platform::DateTime serverTime);
  // The same from the server's OLE Automation date (no time-zone conversion). A date outside the OLE
  // range leaves the offset as it was and returns false.
  static bool SetServerOADate(double serverTime);

  static platform::TimeSpan ServerTimeSpan() { return _serverTimeSpan; }
  static void ResetForTests() { _serverTimeSpan = platform::TimeSpan::Zero(); }

 private:
  static inline platform::TimeSpan _serverTimeSpan{};
};
