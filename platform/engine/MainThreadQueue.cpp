/*
 * Carries work from any thread to the one that drains it: pending_ is shared under the mutex,
 * while running_ belongs to Drain alone.
 */
#include "platform/engine/MainThreadQueue.h"

#include <exception>

#include "platform/engine/Log.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  if (closed_) return;
  pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return 0;
    // Swapping keeps both vectors' capacity, so a steady trickle of work allocates nothing.
    running_.swap(pending_);
  }
  // The lock is released by now, so work may call Post without deadlock.
  const std::size_t count = running_.size();
  for (auto& work : running_) {
    try {
      work();
    } catch (const std::exception& e) {
      LogError("main-thread work threw: {}", e.what());
    }
  }
  running_.clear();
  return count;
}

void MainThreadQueue::Close() {
  // Declared before the lock, so the dropped work is destroyed after the mutex is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(pending_);
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace platform
