/*
 * Swaps in a log sink that appends each line to one process-wide list under a mutex, and puts the
 * earlier sink back on destruction; only one capture can live at a time.
 */
#include "LogCapture.h"

#include <mutex>

#include "platform/engine/Log.h"

namespace {
std::mutex gMutex;
std::vector<std::string> gLines;
platform::LogSink gPrevious;
}  // namespace

LogCapture::LogCapture() {
  std::lock_guard lock(gMutex);
  gLines.clear();
  gPrevious = platform::SetLogSink([](platform::LogLevel, std::string_view line) {
    std::lock_guard inner(gMutex);
    gLines.emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  platform::SetLogSink(gPrevious);
}

std::vector<std::string> LogCapture::Lines() const {
  // The list is copied under the lock, so lines logged later do not alter the result.
  std::lock_guard lock(gMutex);
  return gLines;
}
