#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Where the platform layer reports programming errors and notable events. The default sink writes
// to stderr; tests install their own to assert on messages. Safe to call from any thread.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Installs a sink (an empty one restores the default) and returns the previous one.
LogSink SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view message);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace platform
