#pragma once

#include <functional>
#include <string_view>

namespace platform {

// A sink of whole log lines (the services keep their own, so tests can capture each one).
using LineLogSink = std::function<void(std::string_view line)>;

// The default sink: one line on standard error.
void LogToStderr(std::string_view line);

}  // namespace platform
