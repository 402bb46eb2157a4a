#pragma once

#include <string_view>

// Warnings and errors of the sign-in, web-account and store code, sent to the engine's log. Kept in a
// file of its own because the engine's log and the services' log both name their sink platform::LogSink.
void LogOnlineWarning(std::string_view message);
void LogOnlineError(std::string_view message);
