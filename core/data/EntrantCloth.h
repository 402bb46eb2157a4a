#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <vector>

// One row of the colour table: row k (from 0) dresses the k-th entrant of a race, whatever its lane.
struct EntrantCloth {
  glm::vec4 fabricColor{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t patternIndex = 0;
};

// Hands out the colour table when a stadium is entered.
using ColorTableSource = std::function<std::vector<EntrantCloth>()>;
