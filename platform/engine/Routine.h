#pragma once

// Routines: C++20 coroutines that a component runs over several frames.
//
//   platform::Routine Blink(Light& light) {
//     for (int i = 0; i < 3; ++i) {
//       light.Toggle();
//       co_await platform::WaitForSeconds{0.5f};  // scaled game time: stalls while the time scale is 0
//     }
//     co_await platform::WaitUntil{[&] { return light.IsOff(); }};
//     co_await Fade(light);                      // a nested routine: runs to its end, then we go on
//   }
//   handle = StartCoroutine(Blink(light));
//
// A routine is resumed in the frame's routine phase (after Update, before LateUpdate). Every wait lasts
// at least until the next frame, even WaitForSeconds{0} and a WaitUntil whose condition already holds.
// An exception escaping a routine ends it (and is rethrown into the routine that awaits it); the root
// routine's exception is logged. The coroutine frame is allocated when the routine is called; waiting
// allocates nothing. Parameters are copied into the frame, but a capturing lambda's captures are not:
// the lambda itself must outlive its routine, so prefer member functions and parameters.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace platform {

class Component;
class Routine;

namespace detail {

class RoutineScheduler;
struct RoutineState;

struct RoutinePromise {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> frame) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  RoutineState* state = nullptr;
  // The routine awaiting this one, resumed when this one ends.
  std::coroutine_handle<RoutinePromise> parent;
  std::exception_ptr error;
};

using RoutineFrame = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t { NextFrame, Seconds, Until };

// One started routine: its chain of nested frames and what the innermost one waits for.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  RoutineFrame current;  // innermost frame; parents are reached through RoutinePromise::parent
  WaitKind wait = WaitKind::NextFrame;
  std::int64_t waitFrame = 0;
  double resumeAt = 0.0;
  bool (*until)(void*) = nullptr;
  void* untilContext = nullptr;
  bool running = false;
  bool ended = false;     // the root frame ran to its end
  bool finished = false;  // the scheduler is done with it: ended or stopped, frames destroyed
  bool stopRequested = false;
};

void SuspendForNextFrame(RoutineFrame frame) noexcept;
void SuspendForSeconds(RoutineFrame frame, float seconds) noexcept;
void SuspendUntil(RoutineFrame frame, bool (*until)(void*), void* context) noexcept;

}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(frame_); }

  // Awaiting a routine inside another runs it as a nested routine of the same owner.
  class Awaiter {
   public:
    explicit Awaiter(detail::RoutineFrame child) : child_(child) {}
    bool await_ready() const noexcept { return !child_; }
    std::coroutine_handle<> await_suspend(detail::RoutineFrame parent) const noexcept {
      child_.promise().state = parent.promise().state;
      child_.promise().parent = parent;
      parent.promise().state->current = child_;
      return child_;
    }
    void await_resume() {
      if (!child_) return;
      std::exception_ptr error = child_.promise().error;
      child_.destroy();
      child_ = {};
      if (error) std::rethrow_exception(error);
    }

   private:
    detail::RoutineFrame child_;
  };
  Awaiter operator co_await() && noexcept { return Awaiter(Release()); }

 private:
  friend struct detail::RoutinePromise;
  friend class detail::RoutineScheduler;

  explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
  detail::RoutineFrame Release() noexcept { return std::exchange(frame_, {}); }
  void Reset() noexcept {
    if (frame_) frame_.destroy();
    frame_ = {};
  }

  detail::RoutineFrame frame_;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
  return Routine(RoutineFrame::from_promise(*this));
}

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineFrame frame) const noexcept { detail::SuspendForNextFrame(frame); }
  void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed.
struct WaitForSeconds {
  float seconds = 0.0f;

  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineFrame frame) const noexcept { detail::SuspendForSeconds(frame, seconds); }
  void await_resume() const noexcept {}
};

// Resume in the first frame (after this one) in which the predicate returns true; it is asked once per
// frame.
template <typename Predicate>
struct WaitUntil {
  Predicate predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineFrame frame) noexcept { detail::SuspendUntil(frame, &Ask, this); }
  void await_resume() const noexcept {}

 private:
  static bool Ask(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); }
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// A started routine. Copyable; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True until the routine ends or is stopped.
  bool IsRunning() const;
  // Stops the routine; a routine that stops itself ends at its next wait.
  void Stop();

 private:
  friend class detail::RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

  std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace platform
