/*
 * Passes each message unchanged to the engine's log; only the level differs.
 */
#include "online/signin/OnlineLog.h"

#include "platform/engine/Log.h"

void LogOnlineWarning(std::string_view message) {
  platform::Log(platform::LogLevel::Warning, message);
}

void LogOnlineError(std::string_view message) {
  platform::Log(platform::LogLevel::Error, message);
}
