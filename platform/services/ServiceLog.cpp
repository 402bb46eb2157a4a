/*
 * Prints by length, as a string_view need not end in a null character.
 */
#include "platform/services/ServiceLog.h"

#include <cstdio>

namespace platform {

void LogToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
