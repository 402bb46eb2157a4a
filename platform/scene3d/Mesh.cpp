#include "platform/scene3d/Mesh.h"

#include <string>
#include <utility>

namespace platform {

Status Mesh::SetGeometry(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    return Status::Error("mesh '" + Name() + "': " + std::to_string(indices.size()) +
                         " indices do not make whole triangles");
  }
  for (std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      return Status::Error("mesh '" + Name() + "': index " + std::to_string(index) + " is past the " +
                           std::to_string(vertices.size()) + " vertices");
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  return Status::Ok();
}

}  // namespace platform
