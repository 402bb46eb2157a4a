#include "tools/bundler/TrackGate.h"

namespace bundler {
namespace {
const glm::vec3 kX(1.0f, 0.0f, 0.0f), kZ(0.0f, 0.0f, 1.0f);
}  // namespace

MeshBuilder GateFrame(const GateShape& shape) {
  MeshBuilder mesh;
  const float half = shape.stall * static_cast<float>(shape.stalls) * 0.5f;
  const float front = shape.depth * 0.5f, back = -shape.depth * 0.5f;
  for (int j = 0; j <= shape.stalls; ++j) {
    const float x = -half + shape.stall * static_cast<float>(j);
    mesh.Box({x, 0.0f, front}, kX, kZ, 0.1f, 0.1f, shape.height);
    mesh.Box({x, 0.0f, back}, kX, kZ, 0.1f, 0.1f, shape.height);
    // The stall divider: a rail at chest height from the back post to the front one.
    mesh.Box({x, 0.9f, 0.0f}, kZ, kX, shape.depth, 0.06f, 0.5f);
  }
  for (float z : {front, back}) mesh.Box({0.0f, shape.height, z}, kX, kZ, half * 2.0f + 0.1f, 0.16f, 0.22f);
  mesh.Box({0.0f, shape.height + 0.22f, 0.0f}, kX, kZ, half * 2.0f + 0.4f, shape.depth + 0.4f, 0.08f);
  // The end towers carry the gate on its wheels.
  for (float x : {-half - 0.45f, half + 0.45f}) {
    mesh.Box({x, 0.0f, 0.0f}, kX, kZ, 0.8f, shape.depth + 0.6f, shape.height + 0.9f);
  }
  return mesh;
}

MeshBuilder GateBoards(const GateShape& shape) {
  MeshBuilder mesh;
  for (int k = 1; k <= shape.stalls; ++k)
    mesh.Box({shape.StallX(k), shape.height - 0.45f, shape.depth * 0.5f + 0.08f}, kX, kZ, shape.stall * 0.6f,
             0.04f, 0.4f);
  return mesh;
}

MeshBuilder GateDoor(const GateShape& shape, float direction) {
  MeshBuilder mesh;
  const float width = shape.stall * 0.5f - 0.07f;
  mesh.Box({direction * (width * 0.5f + 0.03f), 0.35f, 0.0f}, kX, kZ, width, 0.05f, 1.6f);
  return mesh;
}

}  // namespace bundler
