#include "tools/bundler/TrackGate.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace bundler {
namespace {
const glm::vec3 kX(1.0f, 0.0f, 0.0f), kZ(0.0f, 0.0f, 1.0f);

// The board: its bottom, height and how far its front face stands ahead of the stall front.
constexpr float kBoardDrop = 0.45f, kBoardHeight = 0.4f, kBoardAhead = 0.1f;

// Figures 0..9 as five rows of three cells, top row first, the leftmost cell the highest bit.
constexpr std::uint8_t kFigures[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// One figure with its top-left cell's top-left corner at `corner`; `right` is the viewer's right.
void Figure(MeshBuilder& mesh, int figure, const glm::vec3& corner, const glm::vec3& right, float cell) {
  const glm::vec3 down(0.0f, -cell, 0.0f);
  for (int row = 0; row < 5; ++row) {
    const std::uint8_t bits = kFigures[figure][row];
    // A run of lit cells in a row is one quad.
    for (int column = 0; column < 3;) {
      if ((bits & (4 >> column)) == 0) {
        ++column;
        continue;
      }
      int end = column;
      while (end < 3 && (bits & (4 >> end)) != 0) ++end;
      const glm::vec3 a =
          corner + right * (cell * static_cast<float>(column)) + down * static_cast<float>(row);
      const glm::vec3 b = a + right * (cell * static_cast<float>(end - column));
      mesh.Quad(a, b, b + down, a + down);
      column = end;
    }
  }
}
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
  for (const float side : {1.0f, -1.0f})
    for (int k = 1; k <= shape.stalls; ++k)
      mesh.Box(
          {shape.StallX(k), shape.height - kBoardDrop, side * (shape.depth * 0.5f + kBoardAhead - 0.02f)}, kX,
          kZ, shape.stall * 0.6f, 0.04f, kBoardHeight);
  return mesh;
}

MeshBuilder GateNumbers(const GateShape& shape) {
  MeshBuilder mesh;
  // Two figures and a cell's gap fill at most 85 % of the board's width, and 75 % of its height.
  const float cell = std::min(kBoardHeight * 0.75f / 5.0f, shape.stall * 0.6f * 0.85f / 7.0f);
  const float top = shape.height - kBoardDrop + (kBoardHeight + cell * 5.0f) * 0.5f;
  for (const float side : {1.0f, -1.0f}) {
    const glm::vec3 right = -side * kX;
    const float z = side * (shape.depth * 0.5f + kBoardAhead + 0.015f);
    for (int k = 1; k <= shape.stalls; ++k) {
      const std::string number = std::to_string(k);
      const float width = cell * (4.0f * static_cast<float>(number.size()) - 1.0f);
      glm::vec3 corner = glm::vec3(shape.StallX(k), top, z) - right * (width * 0.5f);
      for (const char figure : number) {
        Figure(mesh, figure - '0', corner, right, cell);
        corner += right * (cell * 4.0f);
      }
    }
  }
  return mesh;
}

MeshBuilder GateDoor(const GateShape& shape, float direction) {
  MeshBuilder mesh;
  const float width = shape.stall * 0.5f - 0.07f;
  mesh.Box({direction * (width * 0.5f + 0.03f), 0.35f, 0.0f}, kX, kZ, width, 0.05f, 1.6f);
  return mesh;
}

}  // namespace bundler
