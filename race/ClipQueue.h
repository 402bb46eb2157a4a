#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "platform/scene3d/AudioClip.h"

// A first-in first-out queue of clips with fixed room, so queuing a call never allocates. A call that
// does not fit loses its last clips (the longest track call and every goal call fit many times over).
class ClipQueue {
 public:
  static constexpr std::size_t kCapacity = 32;
  using Clip = std::shared_ptr<platform::AudioClip>;

  void Clear() {
    while (!Empty()) Pop();
  }
  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  // A missing clip (null) is left out.
  void Push(const Clip& clip) {
    if (!clip || size_ == kCapacity) return;
    clips_[(head_ + size_) % kCapacity] = clip;
    ++size_;
  }
  Clip Pop() {
    Clip clip = std::move(clips_[head_]);
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return clip;
  }

 private:
  std::array<Clip, kCapacity> clips_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
