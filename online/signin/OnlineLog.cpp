#include "online/signin/OnlineLog.h"

#include "platform/engine/log.hpp"

void LogOnlineWarning(std::string_view message) {
  platform::Log(platform::LogLevel::Warning, message);
}

void LogOnlineError(std::string_view message) {
  platform::Log(platform::LogLevel::Error, message);
}
