#pragma once

#include <chrono>

namespace platform {

// How a stand-in answers its next calls; tests set it to drive every road.
enum class ScriptedOutcome { Succeed, Cancel, Fail };

struct StandInScript {
  ScriptedOutcome outcome = ScriptedOutcome::Succeed;
  std::chrono::milliseconds delay{0};  // before the answer is handed to the main thread
};

}  // namespace platform
