#pragma once

#include <sys/types.h>

#include <string>

namespace window_test {

// A private Xvfb display for the tests of one process: started on a free display number (Xvfb picks
// it and reports it), DISPLAY pointed at it, stopped (and waited for) at the end.
class XvfbServer {
 public:
  static constexpr const char* kBinary = "/usr/bin/Xvfb";

  XvfbServer() = default;
  ~XvfbServer() { Stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  static bool Installed();
  // False with a reason when it did not come up within a few seconds.
  bool Start(std::string& error);
  void Stop();
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Points SDL and Mesa at the software renderer and the silent audio driver.
void UseSoftwareRendering();

}  // namespace window_test
