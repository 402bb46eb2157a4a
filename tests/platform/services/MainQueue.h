#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/CompletionWorker.h"
#include "platform/services/PostToMain.h"

// Stands in for the engine's main-thread queue: stand-ins post into it from their threads, and the
// test drains it on its own thread as the frame's pump.
class MainQueue {
 public:
  platform::PostToMain Poster() {
    return [this](std::function<void()> job) {
      {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
      }
      posted_.notify_all();
    };
  }

  // Runs the jobs posted so far; returns how many ran.
  size_t Pump() {
    std::vector<std::function<void()>> jobs;
    {
      std::lock_guard lock(mutex_);
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
    return jobs.size();
  }

  // Waits until at least `count` jobs wait in the queue, without running them.
  bool WaitForPosted(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [&] { return jobs_.size() >= count; });
  }

  // Pumps frame after frame until `done` holds; bounded in time.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      WaitForPosted(1, std::chrono::milliseconds(10));
      Pump();
    }
    return true;
  }

  // Waits until every worker is idle: each job not yet finished is one waiting in this queue.
  bool WaitForIdleWorkers(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (platform::CompletionWorker::PendingEverywhere() != static_cast<int>(Waiting())) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  size_t Waiting() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> jobs_;
};
