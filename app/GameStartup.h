#pragma once

#include <functional>

#include "platform/engine/Engine.h"

namespace gallop_app {

// Everything the game needs before its first scene: the component and record types that content is
// wired with, the built-in scenes from the resources beside the executable, the managers' templates
// from their bundles, the widgets' click sounds and the quit request of the app services.
// installAssetBindings runs right after the platform types are registered and before anything is
// loaded: a window puts in its bindings there, so the built-in scene's pictures keep their pixels.
platform::Status ConfigureGame(platform::Engine& engine,
                               const std::function<void()>& installAssetBindings = {});

// Closes what the game kept open (bundles) once the engine has stopped.
void ShutDownGame();

}  // namespace gallop_app
