// The starting gate's number boards, read the way a camera sees them: from in front of the gate and
// from behind it, in the left-handed world where a viewer looking along -z has -x on the right.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/bundler/TrackGate.h"

namespace {

using bundler::GateShape;
using bundler::MeshBuilder;

// The lit cells of stall `stall`'s number on the side `side` (+1 front, -1 back) as rows of '#' and ' ',
// left to right as its viewer sees them. Every quad of the mesh is four consecutive vertices.
std::vector<std::string> Read(const MeshBuilder& numbers, const GateShape& shape, int stall, float side) {
  struct Cell {
    float left, right, top, bottom;
  };
  std::vector<Cell> cells;
  const auto& v = numbers.Vertices();
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    const float x = (v[i].x + v[i + 2].x) * 0.5f;
    if (v[i].z * side <= 0.0f || std::abs(x - shape.StallX(stall)) > shape.stall * 0.5f) continue;
    // The viewer's right is -x in front of the gate and +x behind it.
    const float u0 = -side * v[i].x, u1 = -side * v[i + 2].x;
    cells.push_back(
        {std::min(u0, u1), std::max(u0, u1), std::max(v[i].y, v[i + 2].y), std::min(v[i].y, v[i + 2].y)});
  }
  if (cells.empty()) return {};
  float left = cells[0].left, top = cells[0].top, size = cells[0].top - cells[0].bottom;
  for (const Cell& c : cells) {
    left = std::min(left, c.left);
    top = std::max(top, c.top);
    size = std::min(size, c.top - c.bottom);
  }
  std::vector<std::string> rows;
  for (const Cell& c : cells) {
    const auto row = static_cast<std::size_t>(std::lround((top - c.top) / size));
    const auto first = static_cast<std::size_t>(std::lround((c.left - left) / size));
    const auto last = static_cast<std::size_t>(std::lround((c.right - left) / size));
    if (rows.size() <= row) rows.resize(row + 1);
    for (std::size_t column = first; column < last; ++column) {
      if (rows[row].size() <= column) rows[row].resize(column + 1, ' ');
      rows[row][column] = '#';
    }
  }
  return rows;
}

TEST(TrackGate, EveryStallsNumberReadsTheRightWayRoundFromBothSides) {
  GateShape shape;
  const MeshBuilder numbers = bundler::GateNumbers(shape);
  const std::vector<std::string> one = {" #", "##", " #", " #", "###"};
  const std::vector<std::string> twelve = {" #  ###", "##    #", " #  ###", " #  #", "### ###"};
  const std::vector<std::string> seven = {"###", "  #", " #", " #", " #"};
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "in front" : "behind");
    EXPECT_EQ(Read(numbers, shape, 1, side), one);
    EXPECT_EQ(Read(numbers, shape, 7, side), seven);
    EXPECT_EQ(Read(numbers, shape, 12, side), twelve);
  }
}

TEST(TrackGate, NumbersStayOnTheirBoardsInFrontOfThemOnNarrowLanes) {
  for (const float stall : {1.5f, 1.0f}) {
    GateShape shape;
    shape.stall = stall;
    const MeshBuilder boards = bundler::GateBoards(shape), numbers = bundler::GateNumbers(shape);
    float boardLeft = 1e9f, boardRight = -1e9f, boardBottom = 1e9f, boardTop = -1e9f, boardFace = 0.0f;
    for (const glm::vec3& b : boards.Vertices()) {
      if (std::abs(b.x - shape.StallX(12)) > stall * 0.5f || b.z < 0.0f) continue;
      boardLeft = std::min(boardLeft, b.x);
      boardRight = std::max(boardRight, b.x);
      boardBottom = std::min(boardBottom, b.y);
      boardTop = std::max(boardTop, b.y);
      boardFace = std::max(boardFace, b.z);
    }
    for (const glm::vec3& n : numbers.Vertices()) {
      if (std::abs(n.x - shape.StallX(12)) > stall * 0.5f || n.z < 0.0f) continue;
      EXPECT_GT(n.x, boardLeft);
      EXPECT_LT(n.x, boardRight);
      EXPECT_GT(n.y, boardBottom);
      EXPECT_LT(n.y, boardTop);
      EXPECT_GT(n.z, boardFace) << "stands proud of the board, not inside it";
    }
  }
}

}  // namespace
