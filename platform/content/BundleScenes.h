#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Scene.h"

namespace platform {

class Bundle;
class Engine;

namespace detail {

// The open bundles whose scenes the engine may load by name, through one scene source per engine.
void AddSceneBundle(const std::shared_ptr<Bundle>& bundle);
void RemoveSceneBundle(const Bundle* bundle);
// Adds the source to the engine unless this engine has it already.
void EnsureSceneSource(Engine& engine);
// Asked first while it is set (the bundle that is loading a scene).
void SetPreferredSceneBundle(const std::shared_ptr<Bundle>& bundle);

}  // namespace detail
}  // namespace platform
