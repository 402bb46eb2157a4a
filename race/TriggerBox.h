#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

// A trigger box of the race's chains (cameras, minimap goal): centre (0, 4.5, 0), size (1, 9, 50) in its
// own space, made at the scene's root and active until its owner hides it.
platform::GameObject* MakeTriggerBox(std::string name, const glm::vec3& position, const glm::quat& rotation);
