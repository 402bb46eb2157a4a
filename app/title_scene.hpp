#pragma once

#include "platform/engine/engine.hpp"

namespace gallop_app {

// The built-in scene "Title": for now one object whose component reports that the scene started and
// counts its frames.
void RegisterBuiltInScenes(platform::Engine& engine);

}  // namespace gallop_app
