#pragma once

#include <functional>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view line)>;

// The default sink: one line on standard error.
void LogToStderr(std::string_view line);

}  // namespace platform
