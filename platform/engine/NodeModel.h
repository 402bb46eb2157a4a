#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

// One node of a model's hierarchy: its rest placement relative to its parent and the run of triangle
// indices it draws (in its own space) with one material slot. Parents come before their children.
struct MeshNode {
  std::string name;
  std::int32_t parent = -1;  // -1: a root
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::uint32_t materialSlot = 0;
};

// Rotation keys of one node, times in seconds, strictly increasing; between keys the rotation is
// interpolated linearly (slerp), or held when `step` is set.
struct NodeRotationTrack {
  std::uint32_t node = 0;
  bool step = false;
  std::vector<float> times;
  std::vector<glm::quat> rotations;
};

// A named node animation; it loops over [0, duration).
struct NodeClip {
  std::string name;
  float duration = 0.0f;
  std::vector<NodeRotationTrack> tracks;
};

}  // namespace platform
