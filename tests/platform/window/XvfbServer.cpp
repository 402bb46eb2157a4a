#include "tests/platform/window/XvfbServer.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace window_test {
namespace {

constexpr int kStartMillis = 5000;
constexpr const char* kSoftwareDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

}  // namespace

bool XvfbServer::Installed() {
  return access(kBinary, X_OK) == 0;
}

void UseSoftwareRendering() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Mesa's driver is unloaded with the last context, and what it never freed would then be reported
  // (under LeakSanitizer) with no module name to tell it from ours. Kept loaded, it is suppressed below.
  dlopen(kSoftwareDriver, RTLD_NOW | RTLD_NODELETE);
}

bool XvfbServer::Start(std::string& error) {
  int fds[2];
  if (pipe(fds) != 0) {
    error = "pipe failed";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    error = "fork failed";
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The display goes with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(kBinary, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pid_ = pid;
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
  while (number.empty() || number.back() != '\n') {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    pollfd reader{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&reader, 1, static_cast<int>(left)) <= 0) break;
    char buffer[16];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    error = "Xvfb did not report a display within " + std::to_string(kStartMillis) + " ms";
    Stop();
    return false;
  }
  number.pop_back();
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

void XvfbServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace window_test

// Allocations the graphics stack keeps for the life of the process (Mesa's driver and LLVM, X11, the D-Bus
// connection SDL opens).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\nleak:libGLX_mesa.so\nleak:libdbus-1.so\n";
}
