#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/PostToMain.h"

namespace platform {

// The thread on which a stand-in finishes its work, each job after its delay, and its way back to the
// main thread. Jobs handed to the main thread are skipped when the worker is gone by the time they
// run, so a stand-in destroyed meanwhile is never called.
class CompletionWorker {
 public:
  explicit CompletionWorker(PostToMain postToMain);
  ~CompletionWorker();  // drops jobs that have not run yet
  CompletionWorker(const CompletionWorker&) = delete;
  CompletionWorker& operator=(const CompletionWorker&) = delete;

  // Runs `work` on the worker thread once `delay` has passed; jobs with equal due times keep their order.
  void Schedule(std::chrono::milliseconds delay, std::function<void()> work);
  // Hands `job` to the main thread. Callable from any thread.
  void PostToMainThread(std::function<void()> job);
  // After `delay`, runs `job` on the main thread.
  void CompleteOnMain(std::chrono::milliseconds delay, std::function<void()> job);

  // Jobs of every worker of the process that have not finished yet, on their thread or on the way to
  // the main thread: a host stepping frames faster than real time paces itself while any is pending.
  static int PendingEverywhere() { return pendingEverywhere_.load(); }

 private:
  void Run();

  static inline std::atomic<int> pendingEverywhere_{0};

  PostToMain postToMain_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
