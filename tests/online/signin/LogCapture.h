#pragma once

#include <string>
#include <vector>

// Collects what is sent to the engine's log while it lives. In a file of its own: the engine's log
// header cannot share a file with the services' headers.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
};
