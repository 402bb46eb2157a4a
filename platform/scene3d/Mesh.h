#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Status.h"

namespace platform {

// Geometry drawn by a MeshRenderer. Headless code only needs its name; the vertex data is there for a
// drawing backend and may be empty.
class Mesh final : public Asset {
 public:
  explicit Mesh(std::string name) : Asset(std::move(name)) {}

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  // Triangles: three indices each.
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

  // Fails, keeping the old geometry, when the index count is not a multiple of three or an index
  // points past the vertices.
  Status SetGeometry(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
