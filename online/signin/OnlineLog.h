#pragma once

#include <string_view>

// Warnings and errors of the sign-in, web-account and store code, sent to the engine's log.
void LogOnlineWarning(std::string_view message);
void LogOnlineError(std::string_view message);
