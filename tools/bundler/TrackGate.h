#pragma once

#include "tools/bundler/MeshBuilder.h"

namespace bundler {

// The starting gate of a stadium, in its own space: +z along the track, +x towards the outer lanes,
// twelve stalls of the stadium's lane spacing centred on x = 0, so stall k stands where lane k starts.
struct GateShape {
  float stall = 1.5f;   // stall width = the lane spacing
  float depth = 3.6f;   // along the track
  float height = 2.5f;  // to the top beam
  int stalls = 12;
  // Stall k's centre (k from 1).
  float StallX(int k) const { return stall * (static_cast<float>(k) - 6.5f); }
};

// The frame (posts, beams, roof and the end towers), in metal grey.
MeshBuilder GateFrame(const GateShape& shape);
// The number boards over the stall fronts and backs: the start is filmed from either side.
MeshBuilder GateBoards(const GateShape& shape);
// Stall k's number on both its boards, in blocky 3x5 figures standing just proud of the board's face.
// The world is left-handed, so a viewer in front of the gate (looking along -z) has -x on the right:
// there the figures run towards -x and each one is laid out mirrored in x; behind it, towards +x.
MeshBuilder GateNumbers(const GateShape& shape);
// One half-door, hinged at x = 0 and reaching `direction` (+1 or -1) along x, standing on y = 0.
MeshBuilder GateDoor(const GateShape& shape, float direction);

}  // namespace bundler
