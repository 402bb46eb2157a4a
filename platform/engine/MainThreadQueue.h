#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Completions from other threads, run on the main thread. Post is safe from any thread; the engine
// drains the queue once per frame, at the start (see Engine.h). Work posted while the queue drains
// runs in the next frame. Hold the queue through Engine::MainThreadQueueHandle() on a worker thread:
// work posted after the engine has shut down is dropped, never run.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted so far; returns how many ran. Main thread only.
  std::size_t Drain();
  // Drops pending work and refuses new work.
  void Close();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  bool closed_ = false;
};

}  // namespace platform
