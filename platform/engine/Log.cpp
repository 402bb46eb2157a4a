/*
 * Passes each message to the installed sink, or to stderr when there is none, with one mutex
 * guarding both the swap and the call.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    // The mutex is held during this call, so a sink must not log or replace the sink itself.
    CurrentSink()(level, message);
    return;
  }
  // The precision argument bounds the print, as a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace platform
