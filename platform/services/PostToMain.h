#pragma once

#include <functional>

namespace platform {

// Hands a job to the main thread (the engine's queue, drained once per frame). Callable from any thread.
using PostToMain = std::function<void(std::function<void()>)>;

}  // namespace platform
