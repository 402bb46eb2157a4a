#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/content/Archive.h"

namespace bundler {

// Triangles in world metres, built up from quads and boxes, written out as a standard glTF 2.0 binary
// file (positions and 32-bit indices, one mesh, one node) that any glTF reader takes.
class MeshBuilder {
 public:
  std::uint32_t Add(const glm::vec3& vertex);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Corners in order around the quad.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  // A box standing on `base`: `along` and `across` are unit directions on the ground, the sizes full
  // lengths. Its bottom face is left out (nothing looks at it).
  void Box(const glm::vec3& base, const glm::vec3& along, const glm::vec3& across, float length, float width,
           float height);

  bool Empty() const { return indices_.empty(); }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

  platform::Bytes ToGlb() const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace bundler
