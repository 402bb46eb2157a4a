/*
 * Runs delayed jobs one at a time in order of due time, and relays jobs to the main thread. The
 * queue and the stop flag are shared under the mutex, and each change to them wakes the loop in
 * Run, which then looks at both afresh.
 */
#include "platform/services/CompletionWorker.h"

namespace platform {

CompletionWorker::CompletionWorker(PostToMain postToMain)
    : postToMain_(std::move(postToMain)), thread_([this] { Run(); }) {}

CompletionWorker::~CompletionWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Queued jobs will never reach the decrement in Run, so they leave the process-wide count
    // here.
    pendingEverywhere_ -= static_cast<int>(jobs_.size());
  }
  wake_.notify_all();
  thread_.join();
  // Reset only after the join, because a job still running may post until then; posted jobs then
  // find the pointer expired.
  alive_.reset();
}

void CompletionWorker::Schedule(std::chrono::milliseconds delay, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace(std::chrono::steady_clock::now() + delay, std::move(work));
    ++pendingEverywhere_;
  }
  wake_.notify_all();
}

void CompletionWorker::PostToMainThread(std::function<void()> job) {
  // Counted before posting, so a job that posts from Run keeps the count above zero between the
  // two threads.
  ++pendingEverywhere_;
  postToMain_([alive = std::weak_ptr<char>(alive_), job = std::move(job)] {
    --pendingEverywhere_;
    if (alive.lock()) job();
  });
}

void CompletionWorker::CompleteOnMain(std::chrono::milliseconds delay, std::function<void()> job) {
  Schedule(delay, [this, job = std::move(job)]() mutable { PostToMainThread(std::move(job)); });
}

void CompletionWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto due = jobs_.begin()->first;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> job = std::move(jobs_.begin()->second);
    jobs_.erase(jobs_.begin());
    // Unlocked while the job runs, so that it can call Schedule itself without deadlock.
    lock.unlock();
    job();
    --pendingEverywhere_;
    lock.lock();
  }
}

}  // namespace platform
