#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {

class Time;

namespace detail {

// Owns every started routine of one engine and resumes them once per frame. Internal to the engine.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  const Time& Clock() const { return clock_; }

  // Runs the routine up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineState& state);
  void StopAll(const Component& owner);
  // The frame's routine phase: resumes every routine whose wait is over.
  void Step();
  std::size_t RunningCount() const;

 private:
  bool Ready(RoutineState& state);
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);

  const Time& clock_;
  std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace detail
}  // namespace platform
