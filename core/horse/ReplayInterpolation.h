#pragma once

#include <cstddef>
#include <span>

#include "platform/engine/Math.h"

// Replay frames are taken as 0.5 s apart.
inline constexpr float kReplayFrameSeconds = 0.5f;

// Where a horse stands t seconds after replay frame i. With a frame i + 2, the quadratic through
// frames i, i + 1 and i + 2 at t = 0, 0.5 and 1 (t not clamped); over the last gap, the straight line
// from frame i to frame i + 1, reached at t = 0.5 and held after. Needs frame i + 1.
glm::vec3 ReplayPoint(std::span<const glm::vec3> positions, float t, std::size_t i);
