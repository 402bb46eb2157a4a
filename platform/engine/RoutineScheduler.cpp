/*
 * Starts routines, resumes them as their waits end and frees their coroutine frames. Start runs a
 * routine at once up to its first wait; the Suspend functions record in its RoutineState what it
 * waits for, and each Step asks Ready before calling Resume. A routine that ends or is stopped
 * goes through Finish, but its entry stays in the list until a Step has completed its loop, so
 * indexes into the list stay valid meanwhile.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace platform {
namespace detail {
namespace {

// Works from the innermost frame outwards. The parent handle is stored inside the frame, so it
// must be read before the frame is destroyed.
void DestroyChain(RoutineState& state) {
  RoutineFrame frame = state.current;
  state.current = {};
  while (frame) {
    RoutineFrame parent = frame.promise().parent;
    frame.destroy();
    frame = parent;
  }
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> frame) const noexcept {
  RoutinePromise& promise = frame.promise();
  // A nested routine hands control straight to its parent, whose await_resume then destroys this
  // frame and rethrows its error. A root stays suspended here, and the no-op handle returns
  // control to Resume.
  if (promise.parent) {
    promise.state->current = promise.parent;
    return promise.parent;
  }
  if (promise.state != nullptr) promise.state->ended = true;
  return std::noop_coroutine();
}

void SuspendForNextFrame(RoutineFrame frame) noexcept {
  RoutineState& state = *frame.promise().state;
  state.wait = WaitKind::NextFrame;
  state.waitFrame = state.scheduler->Clock().FrameCount();
}

void SuspendForSeconds(RoutineFrame frame, float seconds) noexcept {
  RoutineState& state = *frame.promise().state;
  const Time& clock = state.scheduler->Clock();
  state.wait = WaitKind::Seconds;
  // With the clock at 2.0 and seconds at 0.5, resumeAt is 2.5; with 0 seconds the recorded frame
  // still holds the routine back until a later one.
  state.waitFrame = clock.FrameCount();
  state.resumeAt = clock.CurrentTime() + static_cast<double>(seconds);
}

void SuspendUntil(RoutineFrame frame, bool (*until)(void*), void* context) noexcept {
  RoutineState& state = *frame.promise().state;
  state.wait = WaitKind::Until;
  state.waitFrame = state.scheduler->Clock().FrameCount();
  state.until = until;
  // For WaitUntil this points at the awaiter, which lives in the suspended frame, so it must not
  // be used once that frame has resumed or been destroyed.
  state.untilContext = context;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : states_) {
    if (state->current) DestroyChain(*state);
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  RoutineFrame frame = routine.Release();
  if (!frame) return {};
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  state->owner = &owner;
  state->current = frame;
  // Must be set before Resume, because the Suspend functions reach the scheduler through it.
  frame.promise().state = state.get();
  ++owner.routineCount_;
  states_.push_back(state);
  RoutineHandle handle(state);
  Resume(*state);
  return handle;
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    // Destroying the frame that is executing would pull the stack from under it: end at the next wait.
    state.stopRequested = true;
    return;
  }
  Finish(state);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.owner == &owner) Stop(state);
  }
}

void RoutineScheduler::Step() {
  // Routines started during the loop are appended beyond count and left for the next Step.
  // Appending may move the vector's storage, hence the index and the pointer to the separately
  // allocated state.
  const std::size_t count = states_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* state = states_[i].get();
    if (state->finished || !Ready(*state)) continue;
    Resume(*state);
  }
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& state) { return !state->finished; }));
}

bool RoutineScheduler::Ready(RoutineState& state) {
  if (clock_.FrameCount() <= state.waitFrame) return false;
  switch (state.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // Frame lengths rarely sum exactly; a rounding error must not cost a frame.
      return clock_.CurrentTime() + 1e-9 >= state.resumeAt;
    case WaitKind::Until:
      try {
        return state.until(state.untilContext);
      } catch (const std::exception& e) {
        LogError("routine of '{}' stopped: its wait condition threw: {}", state.owner->Name(), e.what());
        Finish(state);
        return false;
      }
  }
  return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
  // A wait the routine did not tell us about (a foreign awaitable) counts as one frame.
  state.wait = WaitKind::NextFrame;
  state.waitFrame = clock_.FrameCount();
  state.running = true;
  state.current.resume();
  state.running = false;
  // Tested before stopRequested, so a routine that asks to stop but then runs to its end still has
  // its exception logged. The error is read before Finish destroys the frame that holds it.
  if (state.ended) {
    // The root frame reached its end; its error, if any, is the routine's.
    if (std::exception_ptr error = state.current.promise().error) {
      LogError("routine of '{}' ended by an exception: {}", state.owner->Name(), Describe(error));
    }
    Finish(state);
  } else if (state.stopRequested) {
    Finish(state);
  }
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  DestroyChain(state);
  state.finished = true;
  // StopAll skips its search when this count is zero, so a routine must be counted down exactly
  // once.
  --state.owner->routineCount_;
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished && !state->stopRequested;
}

void RoutineHandle::Stop() {
  if (auto state = state_.lock()) state->scheduler->Stop(*state);
}

}  // namespace platform
